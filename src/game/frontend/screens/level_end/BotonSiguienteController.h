#pragma once

#include "game/frontend/widgets/TouchButton.h"

namespace game {

// Goes on to the next level from the level-end panel ("BotonSiguiente"), fading in with its
// panel. After a finished world the rate prompt may take over the way on instead.
class BotonSiguienteController : public TouchButton {
  public:
    BotonSiguienteController();
    static void Register();

  protected:
    void Accion() override;

  private:
    engine::Sequence Siguiente();
};

}  // namespace game
