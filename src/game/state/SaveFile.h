#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/FileSystemCalls.h"
#include "game/state/GameData.h"

namespace game {

// The file "save.dat" in the data folder: one GameData stream. Every save replaces the
// whole file atomically, so a crash mid-save leaves the previous career, never a torn file.
class SaveFile {
  public:
    static constexpr std::string_view kFileName = "save.dat";
    // Far above any real stream (a few hundred bytes); only this much of the file is read,
    // and a stream that has not ended by then is not ours. Bytes after the end record are
    // no part of the stream, however many there are.
    static constexpr std::size_t kMaxStreamBytes = 64 * 1024;

    // The bounds of what the game itself can write (a new career's values upward).
    static constexpr std::int32_t kMaxPlayerLevel = 40;
    static constexpr std::int32_t kMinPower = 20;
    static constexpr std::int32_t kMaxPower = 100;
    static constexpr float kFirstLevelExperience = 100.0f;
    // A hole's ball row has 8 places: more balls in hand or bought could never be played.
    static constexpr std::int32_t kMaxBalls = 8;
    // The last of the rank titles.
    static constexpr std::int32_t kMaxRank = 11;
    // A rank's stars; the third one moves the player up.
    static constexpr std::int32_t kMaxRankStars = 3;
    // One star a daily challenge: far above any career, far below where a count overflows.
    static constexpr std::int32_t kMaxTotalStars = 1000000;

    enum class Status { Loaded, Missing, Damaged };

    struct LoadResult {
        Status status = Status::Missing;
        GameData data;  // the file's record when Loaded; initial values else
        std::filesystem::path
            keptAsideAs;      // where a damaged file went (empty if it could not move)
        std::string problem;  // why the file was judged damaged
    };

    explicit SaveFile(std::filesystem::path folder,
                      const engine::FileSystemCalls& calls = engine::FileSystemCalls::Posix());

    const std::filesystem::path& Path() const { return path_; }

    // Why a save failed: the errno of the failed step (the cause a player is told about
    // once) and the whole message.
    struct SaveFailure {
        int cause = 0;
        std::string message;
    };

    // Reads the file. Missing: logs "File not found". Damaged: moves the file aside under a
    // new name and logs "Save file damaged", the reason, and where it was kept. Values the
    // game could never have written are brought into range (see BringIntoRange), with one
    // log line; the file itself stays as it is until the next save.
    LoadResult Load() const;

    // Writes `data` as the whole file. On failure logs why and returns false (and the
    // failure, when asked); the old file stays as it was.
    bool Save(const GameData& data, SaveFailure* failure = nullptr) const;

    // Brings each member into the range its row of SavedMembers.h gives: level 1 to
    // kMaxPlayerLevel, the highest power kMinPower to kMaxPower (else kMaxPower) and the power
    // kMinPower up to it, the experience bar finite and at least kFirstLevelExperience (else
    // that) and the experience within it (a NaN counts as 0), the balls, rank and stars
    // bounded, coins not negative. Returns "member old -> new" for each value changed.
    static std::vector<std::string> BringIntoRange(GameData& data);

    // Deletes the file if it exists; false (and a log line) only when it exists and stays.
    bool Remove() const;

  private:
    std::filesystem::path path_;
    const engine::FileSystemCalls* calls_;
};

}  // namespace game
