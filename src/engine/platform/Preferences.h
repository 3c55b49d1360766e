#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game's key-value settings: integers and texts by string key. A key never written
// reads 0 or "". Integers and texts are separate namespaces: SetInt("a", 1) leaves
// GetText("a") empty, and the same key may hold one of each.
//
// Kept in one JSON file, {"ints": {KEY: N, ...}, "texts": {KEY: "TEXT", ...}}, replaced
// atomically on every set. A file that cannot be read as such is kept aside (never deleted),
// the defaults are used, and the debug log names where the old file went.
//
// The file is never written larger than kMaxFileBytes, which is all that is read back: keys
// the game does not know (neither named as known nor set in this run) are kept in key order
// while they fit and dropped past that, with a log line. When the known keys alone do not
// fit, nothing is written.
class Preferences {
  public:
    static constexpr std::string_view kFileName = "preferences.json";
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    // Values in memory only, for tests and tools.
    Preferences() = default;
    // Loads `file` (missing means every key is absent); every set rewrites it. `knownKeys`
    // are the game's own keys, of either kind.
    explicit Preferences(std::filesystem::path file, std::vector<std::string> knownKeys = {});

    int GetInt(std::string_view key) const;
    std::string GetText(std::string_view key) const;
    bool HasInt(std::string_view key) const;
    bool HasText(std::string_view key) const;

    // The value is kept in memory whatever happens; false (and a log line) when the file
    // could not be written. Texts must be UTF-8; invalid bytes are written as U+FFFD.
    bool SetInt(std::string_view key, int value);
    bool SetText(std::string_view key, std::string_view value);

    const std::optional<std::filesystem::path>& File() const { return file_; }
    // Where a damaged file found when loading was kept aside; empty when none was.
    const std::filesystem::path& KeptAsideAs() const { return keptAsideAs_; }

  private:
    void Load();
    bool Store();

    bool Known(const std::string& key) const;

    std::optional<std::filesystem::path> file_;
    std::set<std::string, std::less<>> known_;  // named by the game or set in this run
    std::filesystem::path keptAsideAs_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace engine
