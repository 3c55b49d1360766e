#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// The intro of a challenge run, placed in every challenge hole: child 1 is the intro of a
// run for real, child 2 that of a practice run. Only the first hole of each run shows it.
class CompruebaTextoInicioDesafioDiarioController : public engine::Behaviour {
  public:
    static void Register();

    void Start() override;
};

}  // namespace game
