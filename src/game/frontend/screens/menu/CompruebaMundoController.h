#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// The main menu's backdrop: the scenery of the furthest world reached, and the camera zoom
// that fits it. The object has one child per world index, child w the scenery of world w.
class CompruebaMundoController : public engine::Behaviour {
  public:
    static void Register();

    int mundo = 1;

    void Start() override;
};

}  // namespace game
