/*
 * Turns the events an Input has recorded into text and writes that text to disk. RecordingPath
 * picks the target, SaveRecording formats, writes and logs, and SaveRunRecording joins the two for
 * a run and repeats a failure on stderr. Recording has to be started on the Input beforehand.
 */
#include "app/Recording.h"

#include <iostream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/platform/FolderTemporaries.h"
#include "engine/platform/OutputFile.h"

namespace app {

namespace {

constexpr const char* kRecordsFolder = "records";

}  // namespace

std::filesystem::path RecordingPath(const std::filesystem::path& dataFolder,
                                    const std::filesystem::path& file) {
    if (file.is_absolute()) return file;
    return dataFolder / kRecordsFolder / file;
}

void RemoveStaleRecordingTemporaries(const std::filesystem::path& dataFolder) {
    // Sweeps the records folder alone; what was left beside an absolute target elsewhere stays
    // there.
    engine::RemoveStaleTemporariesIn(dataFolder / kRecordsFolder);
}

bool SaveRecording(const engine::Input& input, const std::filesystem::path& target,
                   std::string* error) {
    std::error_code ec;
    // A bare file name has no parent to create. The error_code overload keeps a failed creation
    // from throwing, and `ec` is not read: the outcome of the write below decides the result.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    const std::string text = engine::InputScript::FormatRecording(input.recorded());
    std::string problem;
    const bool written = engine::WriteOutputFile(
        target, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, &problem);
    if (!written) {
        engine::DebugLog("Recording not written: " + target.string() + ": " + problem);
        // Callers may pass null, as the default argument does; the log has the reason either way.
        if (error) *error = problem;
        return false;
    }
    engine::DebugLog("Recording written: " + target.string() + " (" +
                     std::to_string(input.recorded().size()) + " events)");
    return true;
}

bool SaveRunRecording(const engine::Input& input, const std::filesystem::path& dataFolder,
                      const std::filesystem::path& file) {
    const std::filesystem::path target = RecordingPath(dataFolder, file);
    std::string error;
    if (SaveRecording(input, target, &error)) return true;
    std::cerr << "minigolf: the recording " << target.string() << " could not be written (" << error
              << ")\n";
    return false;
}

}  // namespace app
