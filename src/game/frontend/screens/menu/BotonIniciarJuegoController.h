#pragma once

#include "game/frontend/widgets/TouchButton.h"

namespace game {

// "BotonIniciarJuego" of the field selection panel: loads the first hole of the selected
// world, or on the coming-soon slot plays its "coming soon" text and loads nothing. It can be
// pressed again. Its child 1 is the coming-soon cover; child 0 (the image) holds at its
// child 2 the text with the state "TextComingSoon_anim1".
class BotonIniciarJuegoController : public TouchButton {
  public:
    BotonIniciarJuegoController();
    static void Register();

    // false shows the coming-soon cover (and hides the image's label, child 0), true hides it.
    void MostrarBoton(bool valor);

  protected:
    void Accion() override;

  private:
    engine::Sequence CompruebaMundoSeleccionado();
};

}  // namespace game
