#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// Holds the windowed loop's target frame rate at `target`: set when the object wakes, and set
// again on any frame where something else changed it.
class FPSTarget : public engine::Behaviour {
  public:
    static void Register();

    int target = 60;

    void Awake() override;
    void Update() override;
};

}  // namespace game
