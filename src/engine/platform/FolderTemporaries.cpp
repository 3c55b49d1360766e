/*
 * Lists a folder once to work out which files its temporaries were made for, then passes each such
 * file to RemoveStaleTemporaries and sums the results.
 */
#include "engine/platform/FolderTemporaries.h"

#include <set>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/platform/AtomicFile.h"

namespace engine {

std::size_t RemoveStaleTemporariesIn(const std::filesystem::path& folder) {
    // A temporary is ".NAME.PID-N.tmp": NAME is what is left without the dot, the suffix
    // and the last dotted part.
    constexpr std::string_view kSuffix = ".tmp";
    // A set, since several temporaries may share one target and a single call per target is
    // enough.
    std::set<std::string> targets;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return 0;
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= 1 + kSuffix.size() || name[0] != '.' || !name.ends_with(kSuffix))
            continue;
        // ".a.ogg.12-3.tmp" leaves "a.ogg.12-3" here, and cutting at the last dot gives the target
        // "a.ogg".
        const std::string_view middle =
            std::string_view(name).substr(1, name.size() - 1 - kSuffix.size());
        const std::size_t dot = middle.rfind('.');
        if (dot == std::string_view::npos || dot == 0) continue;
        const std::string target(middle.substr(0, dot));
        if (IsTemporaryFileOf(folder / target, name)) targets.insert(target);
    }
    std::size_t removed = 0;
    for (const std::string& target : targets)
        removed += RemoveStaleTemporaries(folder / target);
    return removed;
}

}  // namespace engine
