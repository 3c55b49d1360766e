#pragma once

#include <functional>

#include "engine/platform/SimulatedAdNetwork.h"

namespace engine {
class World;
}

namespace app {

// Shows the simulated network's video in a window: a full-screen panel over every scene with
// a countdown and a close button. Waiting the countdown out earns the reward; closing early
// does not. It lives on the main loop, as the rest of the picture does.
class AdVideoOverlay : public engine::AdVideoPresenter {
  public:
    explicit AdVideoOverlay(engine::World& world) : world_(world) {}
    void Present(double seconds, std::function<void(bool watched)> done) override;

  private:
    engine::World& world_;
};

}  // namespace app
