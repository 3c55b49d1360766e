#include "game/state/SaveFile.h"

#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "game/state/SaveFileFormat.h"

namespace game {

SaveFile::SaveFile(std::filesystem::path folder, const engine::FileSystemCalls& calls)
    : path_(std::move(folder) / kFileName), calls_(&calls) {}

SaveFile::LoadResult SaveFile::Load() const {
    engine::RemoveStaleTemporaries(path_);
    LoadResult result;
    engine::FileReadError readError;
    std::optional<std::vector<std::uint8_t>> bytes =
        engine::ReadWholeFile(path_, kMaxFileBytes, &readError);
    if (!bytes && readError.kind == engine::FileReadError::Kind::Missing) {
        engine::DebugLog("File not found");
        result.status = Status::Missing;
        return result;
    }
    if (bytes) {
        GameDataReadResult stream = ReadGameDataStream(*bytes);
        if (stream) {
            result.status = Status::Loaded;
            result.data = std::move(*stream.data);
            return result;
        }
        result.problem = stream.error;
    } else {
        result.problem = readError.message;
    }

    // Keep the damaged file: the next save would otherwise replace the only copy of a
    // career that a better reader might still recover.
    result.status = Status::Damaged;
    engine::DebugLog("Save file damaged");
    engine::DebugLog("Save file problem: " + result.problem);
    std::string keepError;
    result.keptAsideAs = engine::KeepAside(path_, &keepError);
    if (result.keptAsideAs.empty()) {
        engine::DebugLog("Save file could not be kept aside: " + keepError);
    } else {
        engine::DebugLog("Save file kept aside as " + result.keptAsideAs.string());
    }
    return result;
}

bool SaveFile::Save(const GameData& data) const {
    std::vector<std::uint8_t> bytes = WriteGameDataStream(data);
    std::string error;
    if (!engine::WriteFileAtomically(path_, bytes, *calls_, &error)) {
        engine::DebugLog("Save file not written: " + error);
        return false;
    }
    return true;
}

bool SaveFile::Remove() const {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
    if (ec) {
        engine::DebugLog("Save file not deleted: " + ec.message());
        return false;
    }
    return true;
}

}  // namespace game
