#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/ScriptedAdNetwork.h"

namespace app {

// Registers every component type of the engine and the game, once.
void RegisterEverything();

struct InstalledServices {
    std::shared_ptr<engine::Input> input;
};

// Gives the world its services (input, preferences, clock, audio, scene files) and systems
// (physics, UI, animation, ...). Headless worlds get a silent audio backend. The ad network
// is scripted by `adScript` when given, and always in a headless world.
InstalledServices InstallServices(engine::World& world, bool headless,
                                  const std::filesystem::path& dataFolder,
                                  std::optional<engine::AdScript> adScript = std::nullopt);

}  // namespace app
