#pragma once

#include <filesystem>
#include <optional>

namespace engine {
class Input;
}  // namespace engine

namespace app {

// Where --record FILE goes: a relative FILE inside the data folder's "records" folder, an
// absolute one where it says.
std::filesystem::path RecordingPath(const std::filesystem::path& dataFolder,
                                    const std::filesystem::path& file);

// Writes what the input received as an input file (replaced atomically); false, with a line in
// the log, when it could not be written.
bool SaveRecording(const engine::Input& input, const std::filesystem::path& target);

}  // namespace app
