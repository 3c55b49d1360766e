#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// On the camera's confiner: every shape of the scene that reaches a side of the confiner (the
// ground, a pond at the course's end, a backdrop band) and the ground below its bottom go on
// to the edge of the view however far a screen's shape lets the view reach past them, so the
// world never ends inside the picture.
class ContinuarEscenario : public engine::Behaviour {
  public:
    static void Register();

    // How near a side of the confiner a shape must come to run on past it, in world units.
    static constexpr float kCerca = 0.05f;

    void Start() override;
};

}  // namespace game
