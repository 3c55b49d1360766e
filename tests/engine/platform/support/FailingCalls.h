#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <ostream>
#include <string>

#include "engine/platform/FileSystemCalls.h"

namespace testing_support {

// The steps of an atomic file replacement, in order.
enum class WriteStep {
    CreateTemporary,
    Write,
    SyncFile,
    CloseFile,
    Rename,
    OpenFolder,
    SyncFolder,
    CloseFolder
};

inline std::string StepName(WriteStep step) {
    switch (step) {
        case WriteStep::CreateTemporary:
            return "CreateTemporary";
        case WriteStep::Write:
            return "Write";
        case WriteStep::SyncFile:
            return "SyncFile";
        case WriteStep::CloseFile:
            return "CloseFile";
        case WriteStep::Rename:
            return "Rename";
        case WriteStep::OpenFolder:
            return "OpenFolder";
        case WriteStep::SyncFolder:
            return "SyncFolder";
        case WriteStep::CloseFolder:
            return "CloseFolder";
    }
    return "?";
}

// How gtest shows a step in test listings and failures.
inline void PrintTo(WriteStep step, std::ostream* os) {
    *os << StepName(step);
}

// Real calls, except that one chosen step fails with EIO (or the given error). Steps are
// told apart by the file they act on: the temporary file or the folder.
class FailingCalls : public engine::FileSystemCalls {
  public:
    explicit FailingCalls(std::optional<WriteStep> failAt, int error = EIO)
        : failAt_(failAt), error_(error) {}

    // From now on `step` fails with `error` (none with nullopt), for a game already running.
    void FailAt(std::optional<WriteStep> step, int error = EIO) {
        failAt_ = step;
        error_ = error;
    }

    int Open(const char* path, int flags, mode_t mode) const override {
        bool folder = (flags & O_DIRECTORY) != 0;
        if (Fails(folder ? WriteStep::OpenFolder : WriteStep::CreateTemporary)) return -1;
        int fd = FileSystemCalls::Open(path, flags, mode);
        (folder ? folderFd_ : fileFd_) = fd;
        return fd;
    }
    ssize_t Write(int fd, const void* data, std::size_t size) const override {
        if (Fails(WriteStep::Write)) return -1;
        return FileSystemCalls::Write(fd, data, size);
    }
    int Fsync(int fd) const override {
        if (Fails(fd == folderFd_ ? WriteStep::SyncFolder : WriteStep::SyncFile)) return -1;
        return FileSystemCalls::Fsync(fd);
    }
    int Close(int fd) const override {
        // The descriptor is released either way, as close(2) does.
        int result = FileSystemCalls::Close(fd);
        if (Fails(fd == folderFd_ ? WriteStep::CloseFolder : WriteStep::CloseFile)) return -1;
        return result;
    }
    int Rename(const char* from, const char* to) const override {
        if (Fails(WriteStep::Rename)) return -1;
        return FileSystemCalls::Rename(from, to);
    }

  private:
    bool Fails(WriteStep step) const {
        if (failAt_ != step) return false;
        errno = error_;
        return true;
    }

    std::optional<WriteStep> failAt_;
    int error_;
    mutable int fileFd_ = -1;
    mutable int folderFd_ = -1;
};

}  // namespace testing_support
