#pragma once

#include "game/frontend/widgets/PrecioRechazado.h"
#include "game/frontend/widgets/TouchButton.h"

namespace game {

// "BotonActivarNuevoDesafio" in the played window of the challenge panel: a new challenge
// for `precioNuevoDesafio` coins. It ends the cycle, which the menu button renews on its next
// frame, and turns the panel to its start window. With fewer coins nothing changes but the
// price (child 0's "Precio"), which shakes.
class BotonActivarNuevoDesafioDiarioController : public TouchButton {
  public:
    BotonActivarNuevoDesafioDiarioController();
    static void Register();

    int precioNuevoDesafio = 500;

    using TouchButton::Bloquear;
    void CompruebaMonedas();
    // A leave cut short by the panel going still leaves the button usable next time.
    void OnDisable() override { cambiando_ = false; }

  protected:
    void Accion() override { CompruebaMonedas(); }

  private:
    engine::Sequence IniciarNuevoDesafio();

    // A second press while the window leaves would pay twice for one new challenge.
    bool cambiando_ = false;
    PrecioRechazado rechazo_;
};

}  // namespace game
