#pragma once

#include <filesystem>
#include <string>

namespace engine {
class Input;
}  // namespace engine

namespace app {

// Where --record FILE goes: a relative FILE inside the data folder's "records" folder, an
// absolute one where it says.
std::filesystem::path RecordingPath(const std::filesystem::path& dataFolder,
                                    const std::filesystem::path& file);

// Removes what recordings of runs that died while writing left in the records folder.
void RemoveStaleRecordingTemporaries(const std::filesystem::path& dataFolder);

// Writes what the input received as an input file, as an output file is written
// (engine/platform/OutputFile.h). False, with the reason in `error` and in the log, when it
// could not be written.
bool SaveRecording(const engine::Input& input, const std::filesystem::path& target,
                   std::string* error = nullptr);

// SaveRecording for `--record file`; one that cannot be written is told on stderr with the
// reason. Whether it was written.
bool SaveRunRecording(const engine::Input& input, const std::filesystem::path& dataFolder,
                      const std::filesystem::path& file);

}  // namespace app
