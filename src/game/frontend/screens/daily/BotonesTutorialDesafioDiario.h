#pragma once

#include "engine/ui/TextCatalogue.h"
#include "game/frontend/widgets/TouchButton.h"

namespace game {

// "BotonTutorialDesafioDiario" on the main menu: opens the two-page challenge tutorial at
// any time.
class BotonTutorialDesafioDiarioController : public TouchButton {
  public:
    BotonTutorialDesafioDiarioController();
    static void Register();

    using TouchButton::Bloquear;

  protected:
    void Accion() override;
};

// "BotonSiguiente" of the challenge tutorial: page 0 to page 1 ("GOT IT!"), then closes the
// tutorial. The first closing records the tutorial as seen and opens the challenge panel.
// After a closing the tutorial is reset to page 0 and "NEXT" for its next opening; presses
// during that reset are ignored.
class BotonTutorialDesafioDiarioSiguienteController : public TouchButton {
  public:
    BotonTutorialDesafioDiarioSiguienteController();
    static void Register();

    int numeroTutorial = 0;

    void IniciarSiguienteTutorial();
    void QuitarBotonComenzarTocado() { botonTocado = false; }

  protected:
    void Accion() override { IniciarSiguienteTutorial(); }

  private:
    engine::Sequence QuitarTutorialDesafioDiario();
    engine::Sequence QuitarTutorial();
    // Backdrop off at once, the window's leave started, and the reset under way.
    void CerrarPanel();
    void EscribirRotulo(engine::TextKey texto);
};

}  // namespace game
