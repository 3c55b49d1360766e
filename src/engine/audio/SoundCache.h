#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileSystemCalls;

// Synthesised clips kept on disk between runs, one file per clip in a folder of their own
// for each version of the synthesiser, so a start after the first reads its sounds instead
// of making them. Nothing here is precious: a file that is missing, damaged or of another
// length is simply made again, and a folder that cannot be written only costs the time.
class SoundCache {
  public:
    // `root` is the game's cache folder; the files go in a folder inside it named for
    // `version` and the file format. `calls` (for tests) replaces the POSIX calls of the
    // atomic write.
    SoundCache(std::filesystem::path root, int version, const FileSystemCalls* calls = nullptr);

    // $XDG_CACHE_HOME/minigolf when that is an absolute path, else ~/.cache/minigolf; nullopt
    // when neither is known.
    static std::optional<std::filesystem::path> DefaultRoot();

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path FileOf(std::string_view name) const;

    // The samples of NAME when its file is whole and holds `frames` samples at `sampleRate`.
    // Nullopt when there is no file; nullopt and `problem` set when there is one that cannot
    // be used.
    std::optional<std::vector<std::int16_t>> Read(std::string_view name, std::size_t frames,
                                                  int sampleRate, std::string* problem) const;
    // Replaces NAME's file atomically; false and `problem` set when it cannot be written
    // (a read-only or full disk, a folder that cannot be made).
    bool Write(std::string_view name, const std::vector<std::int16_t>& samples, int sampleRate,
               std::string* problem) const;

    // Removes what writes of runs that died mid-write (a window killed while it kept the
    // music) left in the folder; how many.
    std::size_t RemoveStaleTemporaries() const;

  private:
    std::filesystem::path folder_;
    int version_;
    const FileSystemCalls* calls_;
};

}  // namespace engine
