#pragma once

#include "game/frontend/widgets/TouchButton.h"

namespace game {

// "BotonSiguiente" of the ball-selection tutorial ("CanvasTutorialSeleccionBolas"): leafs
// through the three pages of its window (the button's parent, children 0 to 2) and writes
// "GOT IT!" on the last; pressed there it gives the player 200 coins through the coin
// reception (the panel's child 2), records that the tutorial was seen and, once the coins
// have flown, closes the tutorial and opens the ball selection ("CanvasSeleccionBolas").
class BotonTutorialSeleccionBolasSiguienteController : public TouchButton {
  public:
    static constexpr int kMonedasRegalo = 200;

    BotonTutorialSeleccionBolasSiguienteController();
    static void Register();

    int numeroTutorial = 0;  // the page shown, 0 to 2

    void QuitarBotonComenzarTocado() { botonTocado = false; }

  protected:
    void Accion() override { IniciarSiguienteTutorial(); }

  private:
    void IniciarSiguienteTutorial();
    engine::Sequence QuitarTutorialSeleccionBolas();
};

}  // namespace game
