#pragma once

#include <sys/types.h>

#include <cstddef>

namespace engine {

// The POSIX calls a file replacement is made of, behind one seam so a test can make any
// single step fail (or watch each step) without touching the disk in odd ways.
// Each call behaves like its POSIX namesake: -1 and errno on failure.
class FileSystemCalls {
  public:
    virtual ~FileSystemCalls() = default;

    virtual int Open(const char* path, int flags, mode_t mode) const;
    virtual ssize_t Write(int fd, const void* data, std::size_t size) const;
    virtual int Fsync(int fd) const;
    virtual int Close(int fd) const;
    virtual int Rename(const char* from, const char* to) const;
    virtual int Unlink(const char* path) const;

    // The real calls.
    static const FileSystemCalls& Posix();
};

}  // namespace engine
