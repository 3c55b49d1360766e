#pragma once

#include "game/frontend/widgets/TouchButton.h"

namespace game {

// "BotonCerrarDesafioDiario" in a window of the challenge panel: the window leaves and after
// 0.3 s the backdrop and both windows are hidden. Ready again at once.
class BotonCerrarDesafioDiarioController : public TouchButton {
  public:
    BotonCerrarDesafioDiarioController();
    static void Register();

    using TouchButton::Bloquear;

  protected:
    void Accion() override;
};

}  // namespace game
