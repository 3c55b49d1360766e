#include "game/state/SaveFile.h"

#include <cmath>
#include <cstdint>
#include <sstream>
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
        engine::ReadFileStart(path_, kMaxStreamBytes, &readError);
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
            const std::vector<std::string> changed = BringIntoRange(result.data);
            if (!changed.empty()) {
                std::string line = "Save file values brought into range:";
                for (std::size_t i = 0; i < changed.size(); ++i)
                    line += (i ? ", " : " ") + changed[i];
                engine::DebugLog(line);
            }
            return result;
        }
        result.problem = stream.error;
        if (bytes->size() == kMaxStreamBytes) {
            result.problem +=
                " (no end record within the first " + std::to_string(kMaxStreamBytes) + " bytes)";
        }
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

bool SaveFile::Save(const GameData& data, SaveFailure* failure) const {
    std::vector<std::uint8_t> bytes = WriteGameDataStream(data);
    std::string error;
    int cause = 0;
    if (!engine::WriteFileAtomically(path_, bytes, *calls_, &error, &cause)) {
        engine::DebugLog("Save file not written: " + error);
        if (failure) *failure = SaveFailure{cause, error};
        return false;
    }
    return true;
}

namespace {

std::string Shown(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

std::vector<std::string> SaveFile::BringIntoRange(GameData& d) {
    std::vector<std::string> changed;
    auto setInt = [&](std::int32_t& value, std::string_view name, std::int32_t brought) {
        changed.push_back(std::string(name) + " " + std::to_string(value) + " -> " +
                          std::to_string(brought));
        value = brought;
    };
    auto clampInt = [&](std::int32_t& value, std::string_view name, std::int32_t low,
                        std::int32_t high) {
        if (value < low) setInt(value, name, low);
        if (value > high) setInt(value, name, high);
    };
    auto setFloat = [&](float& value, std::string_view name, float brought) {
        changed.push_back(std::string(name) + " " + Shown(value) + " -> " + Shown(brought));
        value = brought;
    };

    clampInt(d._nivelPlayer, "_nivelPlayer", 1, kMaxPlayerLevel);
    // Nothing in the game changes the highest power: a value outside the range is not ours.
    if (d._powerPlayerMax < kMinPower || d._powerPlayerMax > kMaxPower)
        setInt(d._powerPlayerMax, "_powerPlayerMax", kMaxPower);
    clampInt(d._powerPlayer, "_powerPlayer", kMinPower, d._powerPlayerMax);
    if (!std::isfinite(d._nivelExperienciaMax) || d._nivelExperienciaMax < kFirstLevelExperience)
        setFloat(d._nivelExperienciaMax, "_nivelExperienciaMax", kFirstLevelExperience);
    if (std::isnan(d._nivelExperiencia) || d._nivelExperiencia < 0.0f) {
        setFloat(d._nivelExperiencia, "_nivelExperiencia", 0.0f);
    } else if (d._nivelExperiencia > d._nivelExperienciaMax) {
        setFloat(d._nivelExperiencia, "_nivelExperiencia", d._nivelExperienciaMax);
    }
    // The furthest world is left to the menu, which brings it into its own range and says so.
    // Every count that feeds a sum has a top, so that no sum can overflow.
    clampInt(d._tiros, "_tiros", 0, kMaxBalls);
    clampInt(d._bolasCompradas, "_bolasCompradas", 0, kMaxBalls);
    if (d._monedas < 0) setInt(d._monedas, "_monedas", 0);
    clampInt(d._rango, "_rango", 0, kMaxRank);
    clampInt(d._estrellasRango, "_estrellasRango", 0, kMaxRankStars);
    clampInt(d._estrellasTotales, "_estrellasTotales", 0, kMaxTotalStars);
    return changed;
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
