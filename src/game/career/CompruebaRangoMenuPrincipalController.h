#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// The rank panel of the main menu: the emblem of the player's rank with its gold stars, or,
// from rank 4 on, with the total of stars.
class CompruebaRangoMenuPrincipalController : public engine::Behaviour {
  public:
    static void Register();

    int rango = 0;
    int estrellasRango = 0;
    int estrellasTotales = 0;

    void CargarRangoMenuPrincipal();
    void Start() override;
};

}  // namespace game
