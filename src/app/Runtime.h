#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "engine/content/SceneFiles.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace app {

// The game as one object: the world with its services and systems, ready to run frames.
// Headless and windowed runs share it; only the clock and the picture differ.
class Runtime {
  public:
    explicit Runtime(const CommandLine& commandLine);
    ~Runtime();

    engine::World& world() { return *world_; }
    engine::Input& input() { return *input_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

    // Loads the first scene; throws engine::ContentError on bad content.
    void Start(const std::string& scene);
    // A frame in three parts, so that a window can poll events and draw in between:
    // StartInput clears the pointer's edges and feeds the scripted events of the frame, with
    // named targets looked up in the UI as it stands;
    // Step advances the clocks and runs the world up to drawing; EndFrame destroys and loads.
    void StartInput(double realDt);
    void Step(double realDt);
    void EndFrame();
    // A whole frame without a picture.
    void Frame(double realDt) {
        StartInput(realDt);
        Step(realDt);
        EndFrame();
    }
    // Replaces the script; a tap of the old one still waiting for its release loses it.
    void SetInputScript(engine::InputScript script) { script_ = std::move(script); }
    const engine::InputScript* inputScript() const { return script_ ? &*script_ : nullptr; }
    std::int64_t frames() const { return world_->time().frameCount; }

  private:
    std::filesystem::path dataFolder_;
    std::shared_ptr<engine::Input> input_;
    std::unique_ptr<engine::World> world_;
    std::optional<engine::InputScript> script_;
};

// The start scene of a run without --scene.
std::string DefaultStartScene();

}  // namespace app
