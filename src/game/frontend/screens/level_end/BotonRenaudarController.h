#pragma once

#include "game/frontend/widgets/TouchButton.h"

namespace game {

// Plays the current hole again ("BotonRenaudar") and keeps everything the run has scored.
// It gives no press feedback.
class BotonRenaudarController : public TouchButton {
  public:
    BotonRenaudarController();
    static void Register();

  protected:
    void Accion() override;

  private:
    engine::Sequence ReiniciarNivel();
};

}  // namespace game
