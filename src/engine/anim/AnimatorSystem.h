#pragma once

#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

class Component;
class World;

// Advances every active, enabled Animator once a frame after Update, the scheduled calls and
// the sequences (so parameters set there show in the same frame): by the frame's game time,
// or its real time for animators in realtime mode.
class AnimatorSystem : public WorldSystem {
  public:
    explicit AnimatorSystem(World& world) : world_(world) {}

    // Adds an AnimatorSystem to the world (once) and returns it.
    static AnimatorSystem& Install(World& world);

    void AfterUpdate() override;

  private:
    World& world_;
    // The world's list of animators, copied each frame into a buffer kept between frames.
    std::vector<Component*> walk_;
};

}  // namespace engine
