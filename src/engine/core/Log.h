#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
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
    void SetVerbose(bool verbose) { verbose_ = verbose; }
    // Opens DIR/minigolf.log for appending; the previous file moves to minigolf.log.1
    // once it has grown past kMaxFileBytes.
    void OpenFile(const std::filesystem::path& dir);
    void CloseFile();
    const std::deque<std::string>& Lines() const { return lines_; }
    // Whether any kept line equals `line` exactly; convenient for tests.
    bool Contains(std::string_view line) const;
    void Clear() { lines_.clear(); }

  private:
    void RotateIfNeeded();

    std::deque<std::string> lines_;
    bool verbose_ = false;
    std::filesystem::path filePath_;
    std::ofstream file_;
};

// Writes one line to the debug log.
inline void DebugLog(std::string_view line) {
    Log::Instance().Write(line);
}

}  // namespace engine
