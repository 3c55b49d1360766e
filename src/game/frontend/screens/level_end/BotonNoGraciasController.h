#pragma once

#include "game/frontend/widgets/TouchButton.h"

namespace game {

// Declines the second chance ("BotonNoGracias", "TRY AGAIN FROM HOLE 1") and starts the world
// again from its first hole as a new run: no scores, both second chances back, the rented
// balls kept for the same world. It stops its pulse when pressed and makes no sound.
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
