#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"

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
    std::vector<std::string> inspect;
    std::uint64_t seed = 1;
    std::optional<engine::DateTime> clock;
    std::optional<std::filesystem::path> screenshot;
};

// Parses the arguments; throws std::invalid_argument with a message for the user.
CommandLine ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace app
