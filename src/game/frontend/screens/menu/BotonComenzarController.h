#pragma once

#include "game/frontend/widgets/TouchButton.h"

namespace game {

// The main menu's start button ("BotonComenzar"): opens the field selection panel and stays
// pressed until a selection panel has closed again. It gives no press feedback.
class BotonComenzarController : public TouchButton {
  public:
    BotonComenzarController();
    static void Register();

    // Re-arms the button; the selection panels call it once they have closed.
    void QuitarBotonComenzarTocado() { botonTocado = false; }
    void IniciarSeleccionCampo();
    void IniciarTutorialSeleccionCampo();

  protected:
    void Accion() override { IniciarSeleccionCampo(); }
};

}  // namespace game
