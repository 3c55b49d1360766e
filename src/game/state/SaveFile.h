#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/FileSystemCalls.h"
#include "game/state/GameData.h"

namespace game {

// The file "save.dat" in the data folder: one GameData stream. Every save replaces the
// whole file atomically, so a crash mid-save leaves the previous career, never a torn file.
class SaveFile {
  public:
    static constexpr std::string_view kFileName = "save.dat";
    // Far above any real save; a larger file is not ours.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;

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

    // Reads the file. Missing: logs "File not found". Damaged: moves the file aside under a
    // new name and logs "Save file damaged", the reason, and where it was kept.
    LoadResult Load() const;

    // Writes `data` as the whole file. On failure logs why and returns false; the old file
    // stays as it was.
    bool Save(const GameData& data) const;

    // Deletes the file if it exists; false (and a log line) only when it exists and stays.
    bool Remove() const;

  private:
    std::filesystem::path path_;
    const engine::FileSystemCalls* calls_;
};

}  // namespace game
