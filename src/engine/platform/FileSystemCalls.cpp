/*
 * Hands each call straight to the system function of the same purpose, so return values and errno
 * reach the caller unchanged; a short write or an interrupted call is left to the caller.
 */
#include "engine/platform/FileSystemCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace engine {

int FileSystemCalls::Open(const char* path, int flags, mode_t mode) const {
    return ::open(path, flags, mode);
}

ssize_t FileSystemCalls::Write(int fd, const void* data, std::size_t size) const {
    return ::write(fd, data, size);
}

int FileSystemCalls::Fsync(int fd) const {
    return ::fsync(fd);
}

int FileSystemCalls::Close(int fd) const {
    return ::close(fd);
}

int FileSystemCalls::Rename(const char* from, const char* to) const {
    return std::rename(from, to);
}

int FileSystemCalls::Unlink(const char* path) const {
    return ::unlink(path);
}

const FileSystemCalls& FileSystemCalls::Posix() {
    // Built on first use; it holds no state, so one const object serves every caller.
    static const FileSystemCalls calls;
    return calls;
}

}  // namespace engine
