#pragma once

#include "game/frontend/widgets/TouchButton.h"

namespace game {

// "BotonSeleccionBolas" on the main menu: opens the ball selection ("CanvasSeleccionBolas").
// Until the player has been through the ball-selection tutorial it opens that tutorial
// instead, whose last page leads on to the selection. The open panel's backdrop covers the
// button, so it is ready again at once.
class BotonSeleccionBolasController : public TouchButton {
  public:
    BotonSeleccionBolasController();
    static void Register();

  protected:
    void Accion() override;
};

}  // namespace game
