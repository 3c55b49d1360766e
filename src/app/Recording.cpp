/*
 * Settles where a run's recorded input goes and writes it there as text, logging the outcome
 * either way.
 */
#include "app/Recording.h"

#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/platform/AtomicFile.h"

namespace app {

std::filesystem::path RecordingPath(const std::filesystem::path& dataFolder,
                                    const std::filesystem::path& file) {
    if (file.is_absolute()) return file;
    // The name may hold folders: "a/b.json" becomes records/a/b.json in the data folder, and
    // SaveRecording creates what is missing.
    return dataFolder / "records" / file;
}

bool SaveRecording(const engine::Input& input, const std::filesystem::path& target) {
    std::error_code ec;
    // Taking ec keeps this from throwing. It is not looked at, because a folder that could not be
    // made shows up as a failed write below.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    const std::string text = engine::InputScript::FormatRecording(input.recorded());
    std::string error;
    const bool written = engine::WriteFileAtomically(
        target, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, &error);
    if (!written) {
        engine::DebugLog("Recording not written: " + target.string() + ": " + error);
        return false;
    }
    engine::DebugLog("Recording written: " + target.string() + " (" +
                     std::to_string(input.recorded().size()) + " events)");
    return true;
}

}  // namespace app
