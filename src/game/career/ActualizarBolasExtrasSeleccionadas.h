#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// The ball icons of the ball selection panel: the balls the player has in white, then the
// balls rented for the next run in green. The icons are the behaviour's children.
class ActualizarBolasExtrasSeleccionadas : public engine::Behaviour {
  public:
    static void Register();

    int bolasEnPosesion = 2;
    int bolasAlquiladas = 0;

    void Start() override { Update(); }
    void Update() override;
};

}  // namespace game
