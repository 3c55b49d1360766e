#pragma once

#include "game/frontend/widgets/TouchButton.h"

namespace game {

// The help overlay of the field selection panel: the panel's child 2, shown and hidden at
// once. Both buttons can be pressed any number of times.

// "BotonAyudaSeleccionCampo", in the panel's window: shows the overlay.
class BotonAyudaController : public TouchButton {
  public:
    BotonAyudaController();
    static void Register();

    using TouchButton::Bloquear;

  protected:
    void Accion() override;
};

// "BotonCerrarAyuda", on the overlay itself: hides it.
class BotonCerrarAyudaController : public TouchButton {
  public:
    BotonCerrarAyudaController();
    static void Register();

    using TouchButton::Bloquear;

  protected:
    void Accion() override;
};

}  // namespace game
