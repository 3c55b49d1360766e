#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// The main menu's backdrop: the scenery of the furthest world reached, and the camera zoom
// that fits it. The object's children are the sceneries, each named by its world's row of
// the world table (the coming-soon slot's after the last world).
class CompruebaMundoController : public engine::Behaviour {
  public:
    static void Register();

    int mundo = 1;

    void Start() override;
};

}  // namespace game
