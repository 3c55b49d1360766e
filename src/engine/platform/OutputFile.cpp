#include "engine/platform/OutputFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "engine/platform/AtomicFile.h"

namespace engine {

bool WriteOutputFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                     std::string* error) {
    // Followed through links: a link to a device names that device. The rename below would
    // only replace the name, but as root it replaces a device node named directly.
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        if (error) {
            *error = target.string() +
                     (S_ISDIR(info.st_mode) ? " is a folder" : " is not a regular file");
        }
        return false;
    }
    RemoveStaleTemporaries(target);
    return WriteFileAtomically(target, bytes, error);
}

}  // namespace engine
