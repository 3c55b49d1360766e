#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <system_error>

namespace engine {

namespace {

// Never follows a link, and never waits for the reader of a FIFO.
constexpr int kOpenFlags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

}  // namespace

Log& Log::Instance() {
    static Log log;
    return log;
}

void Log::Write(std::string_view line) {
    lines_.emplace_back(line);
    if (lines_.size() > kMaxKeptLines) lines_.pop_front();
    if (verbose_) std::cerr << line << '\n';
    if (fd_ >= 0) {
        std::string text(line);
        text += '\n';
        // One write per line: lines of a crashed run end whole or not at all.
        [[maybe_unused]] ssize_t n = ::write(fd_, text.data(), text.size());
        RotateIfNeeded();
    }
}

void Log::Notice(std::string_view line) {
    Write(line);
    if (!verbose_) std::cerr << line << '\n';
}

std::string Log::OpenAppending() {
    fd_ = ::open(filePath_.c_str(), kOpenFlags, 0644);
    std::string note;
    if (fd_ < 0 && errno == ELOOP) {
        // A link (or a link to a link): drop the link itself, keep what it pointed at.
        if (::unlink(filePath_.c_str()) == 0) {
            fd_ = ::open(filePath_.c_str(), kOpenFlags | O_EXCL, 0644);
            if (fd_ >= 0)
                note = "Log file " + filePath_.string() + " was a link; replaced by a regular file";
        }
    }
    if (fd_ < 0) return note;
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        return "Log file " + filePath_.string() + " is not a regular file; not written";
    }
    return note;
}

void Log::OpenFile(const std::filesystem::path& dir) {
    CloseFile();
    filePath_ = dir / "minigolf.log";
    const std::string note = OpenAppending();
    RotateIfNeeded();
    if (!note.empty()) Write(note);
}

void Log::CloseFile() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void Log::RotateIfNeeded() {
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0 ||
        static_cast<std::uintmax_t>(info.st_size) < kMaxFileBytes) {
        return;
    }
    std::filesystem::path old = filePath_;
    old += ".1";
    // rename replaces a link named minigolf.log.1 itself, never the file it points at.
    std::error_code ec;
    std::filesystem::rename(filePath_, old, ec);
    if (!ec) {
        CloseFile();
        OpenAppending();
        return;
    }
    // Something that cannot be replaced is in the way (a folder, a name the folder does not
    // let us change): the file starts over rather than grow without end.
    if (::ftruncate(fd_, 0) != 0) {
        CloseFile();
        return;
    }
    Write("Log file " + old.string() + " cannot take the old log (" + ec.message() +
          "); the log starts over");
}

bool Log::Contains(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace engine
