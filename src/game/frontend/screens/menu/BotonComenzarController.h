#pragma once

#include "game/frontend/widgets/TouchButton.h"

namespace game {

class BotonCerrarSeleccionCampoController;

// The main menu's start button ("BotonComenzar"): opens the field selection panel and stays
// pressed until the field selection has closed again. It gives no press feedback.
class BotonComenzarController : public TouchButton {
  public:
    BotonComenzarController();
    static void Register();

    void QuitarBotonComenzarTocado() { botonTocado = false; }
    // Opens the field selection; its close button calls back once the panel has gone, and
    // re-arms this button.
    void IniciarSeleccionCampo();
    void IniciarTutorialSeleccionCampo();
    void Start() override;

  protected:
    void Accion() override { IniciarSeleccionCampo(); }

  private:
    BotonCerrarSeleccionCampoController* cerrarCampo_ = nullptr;
};

}  // namespace game
