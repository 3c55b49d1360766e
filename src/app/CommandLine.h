#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"
#include "engine/platform/ScriptedAdNetwork.h"

namespace app {

struct CommandLine {
    bool headless = false;
    bool fullscreen = false;
    bool verbose = false;
    bool help = false;
    bool version = false;
    bool dumpTree = false;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::string> scene;
    int screenWidth = 540;
    int screenHeight = 960;
    std::optional<double> seconds;
    std::optional<std::filesystem::path> input;
    std::optional<std::filesystem::path> record;
    std::vector<std::string> inspect;
    std::uint64_t seed = 1;
    std::optional<engine::DateTime> clock;
    // The --clock as given when its year lay outside 1 to 9999 and `clock` is the nearest end.
    std::string clockMovedFrom;
    std::optional<std::filesystem::path> screenshot;
    std::optional<engine::AdScript> adScript;
};

// The longest run --seconds may ask for: a day of game time (5,184,000 frames).
inline constexpr double kMaxSeconds = 24.0 * 60.0 * 60.0;

// Exit statuses of the program.
enum ExitStatus : int {
    kExitOk = 0,
    kExitFailed = 1,        // the run could not go on (no data folder, an internal error)
    kExitUsage = 2,         // bad arguments; the usage follows on stderr
    kExitBadContent = 3,    // a scene, prefab or --input file refused; names file and place
    kExitNotSaved = 4,      // the run ended, but progress could not be saved
    kExitNoScreenshot = 5,  // the run ended, but --screenshot could not be written
    kExitNoRecording = 6,   // the run ended, but --record could not be written
};

// Parses the arguments; throws std::invalid_argument with a message for the user.
CommandLine ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace app
