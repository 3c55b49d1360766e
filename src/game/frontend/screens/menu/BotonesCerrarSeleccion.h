#pragma once

#include <utility>

#include "engine/core/Completion.h"
#include "game/frontend/widgets/TouchButton.h"

namespace game {

// The close buttons of the two selection panels of the main menu. Each sits in its panel's
// window; the panel leaves in 0.3 s, the button is ready again at once, and once the panel
// is gone whoever opened it is called back (the menu's start button works again).
class BotonCerrarSeleccion : public TouchButton {
  public:
    using TouchButton::Bloquear;

    // The opening of this button's panel: `alCerrar` is called back once it has closed.
    void EsperarCierre(engine::Completion alCerrar) { alCerrar_ = std::move(alCerrar); }

  protected:
    // `hijos`: how many children of the panel go, from child 0.
    BotonCerrarSeleccion(std::string nombreObjeto, int hijos);

    void Accion() override;

  private:
    engine::Sequence CerrarSeleccion();

    int hijos_;
    engine::Completion alCerrar_;
};

// "BotonCerrarSeleccionCampo": closes "CanvasSeleccionCampo" with its help overlay.
class BotonCerrarSeleccionCampoController : public BotonCerrarSeleccion {
  public:
    BotonCerrarSeleccionCampoController();
    static void Register();
};

// "BotonCerrarSeleccionBolas": closes "CanvasSeleccionBolas".
class BotonCerrarSeleccionBolasController : public BotonCerrarSeleccion {
  public:
    BotonCerrarSeleccionBolasController();
    static void Register();
};

}  // namespace game
