#pragma once

#include "game/frontend/widgets/TouchButton.h"

namespace game {

// Declines the second chance ("BotonNoGracias") and starts the world again from its first
// hole, keeping what the run has scored. It stops its pulse when pressed and makes no sound.
class BotonNoGraciasController : public TouchButton {
  public:
    BotonNoGraciasController();
    static void Register();

  protected:
    void Accion() override;

  private:
    engine::Sequence ReiniciarMundo();
};

}  // namespace game
