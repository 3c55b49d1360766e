#include "engine/platform/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

FileAnalytics::FileAnalytics(std::filesystem::path file, std::function<std::string()> localTime)
    : file_(std::move(file)), localTime_(std::move(localTime)) {}

void FileAnalytics::CustomEvent(const std::string& name, const Parameters& parameters) {
    nlohmann::json line = {{"event", name},
                           {"parameters", parameters},
                           {"localTime", localTime_ ? localTime_() : std::string()}};
    const std::string text = line.dump() + "\n";
    // One write of a whole line to a file opened for appending: a crash leaves every earlier
    // line intact, at worst a torn last one that readers skip.
    // Never through a link (it could point at any file of the user), never waiting on a FIFO.
    constexpr int kFlags = O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(file_.c_str(), kFlags, 0644);
    if (fd < 0 && errno == ELOOP && ::unlink(file_.c_str()) == 0) {
        fd = ::open(file_.c_str(), kFlags | O_EXCL, 0644);
        if (fd >= 0)
            DebugLog("Analytics file " + file_.string() +
                     " was a link; replaced by a regular file");
    }
    struct stat info {};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        fd = -1;
        errno = EINVAL;
    }
    bool ok = fd >= 0;
    if (ok) {
        ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ok = ::close(fd) == 0 && ok;
    }
    if (!ok) DebugLog("Analytics event not recorded: " + name + " (" + std::strerror(errno) + ")");
}

}  // namespace engine
