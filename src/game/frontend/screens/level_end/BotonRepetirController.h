#pragma once

#include "game/frontend/widgets/TouchButton.h"

namespace game {

// Plays the world again from its first hole ("BotonRepetir"), from a level-end panel or the
// pause panel, with the run reset.
class BotonRepetirController : public TouchButton {
  public:
    BotonRepetirController();
    static void Register();

    void ReiniciarNivel();

  protected:
    void Accion() override { ReiniciarNivel(); }
};

}  // namespace game
