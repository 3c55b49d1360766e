#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/ScriptedAdNetwork.h"

namespace engine {

class AdVideoPresenter;
class World;

// The ad network's settings, one JSON file:
//   {"adUnitId": "...", "fillRate": 0.9, "loadDelay": 1.5, "videoSeconds": 5,
//    "network": "simulated" | "scripted", "script": "reward" | "close-early" | ...}
// Every key is required but "videoSeconds", "network" and "script".
struct AdSettings {
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;

    std::string adUnitId;
    double fillRate = 1.0;   // 0 to 1
    double loadDelay = 1.5;  // seconds, 0 to 60
    double videoSeconds = 5.0;
    bool scripted = false;
    AdScript script = AdScript::Reward;
};

// The settings, or nullopt (with the reason in `error`) for a file that is missing, too
// large, not JSON or holds a value out of its range.
std::optional<AdSettings> LoadAdSettings(const std::filesystem::path& file, std::string* error);

// Gives the world its ad network and the pump that hands the network's events to the main
// loop before Update. Without usable settings the game has no ads, which the log says.
// A headless run always gets the scripted network (the settings' script or `scriptOverride`),
// so it never waits on a thread; a window run gets the simulated one unless the settings or
// `scriptOverride` ask for a script.
void InstallAdNetwork(World& world, const std::filesystem::path& settingsFile, bool headless,
                      std::optional<AdScript> scriptOverride, AdVideoPresenter* presenter);

// The world's ad network ad unit, "" without one.
struct AdUnitService {
    std::string adUnitId;
};

}  // namespace engine
