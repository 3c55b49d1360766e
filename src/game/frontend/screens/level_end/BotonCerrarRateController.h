#pragma once

#include "game/frontend/widgets/TouchButton.h"

namespace game {

// "BotonCerrarRate" on the rate prompt: the window leaves and the level goes on to the next
// world, finishing the run reset the world-complete "next" button began. Rated or not, this
// is the prompt's only way on; it stays pressed while the next scene comes.
class BotonCerrarRateController : public TouchButton {
  public:
    BotonCerrarRateController();
    static void Register();

  protected:
    void Accion() override;

  private:
    engine::Sequence CerrarRate();
};

}  // namespace game
