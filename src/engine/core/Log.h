#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The debug log of a run. Lines are kept (bounded) for the headless report, echoed to
// stderr when verbose, and appended to a size-bounded, rotated file in the data folder.
class Log {
  public:
    static constexpr std::size_t kMaxKeptLines = 2000;
    static constexpr std::uintmax_t kMaxFileBytes = 512 * 1024;

    static Log& Instance();

    void Write(std::string_view line);
    // A line the player should also read in the terminal: written as Write does, and on
    // stderr (once, verbose or not).
    void Notice(std::string_view line);
    void SetVerbose(bool verbose) { verbose_ = verbose; }
    // Opens DIR/minigolf.log for appending; the previous file moves to minigolf.log.1
    // once it has grown past kMaxFileBytes (when that name cannot be replaced, the file
    // starts over instead, so it stays bounded whatever is in the way). A symbolic link in its
    // place is never followed (it could point at any file of the user): it is replaced by a regular
    // file, and the log says so once. Anything else that is not a regular file is left alone,
    // unwritten.
    void OpenFile(const std::filesystem::path& dir);
    void CloseFile();
    const std::deque<std::string>& Lines() const { return lines_; }
    // Whether any kept line equals `line` exactly; convenient for tests.
    bool Contains(std::string_view line) const;
    void Clear() { lines_.clear(); }

  private:
    void RotateIfNeeded();
    // Opens filePath_; a line to log about it, or "".
    std::string OpenAppending();

    std::deque<std::string> lines_;
    bool verbose_ = false;
    std::filesystem::path filePath_;
    int fd_ = -1;
};

// Writes one line to the debug log.
inline void DebugLog(std::string_view line) {
    Log::Instance().Write(line);
}

}  // namespace engine
