#pragma once

#include "game/frontend/widgets/TouchButton.h"

namespace game {

class GameControl;

// "BotonPlayItForReal" in the panels of a practice run (also the practice pause panel): the
// same challenge again from its first hole, for real. From this press on the challenge
// counts as played in this cycle, whatever the run brings.
class BotonPlayItForRealController : public TouchButton {
  public:
    BotonPlayItForRealController();
    static void Register();

    void Start() override;

  protected:
    void Accion() override;

  private:
    engine::Sequence CompruebaDesafioDiario();

    GameControl* level_ = nullptr;
};

}  // namespace game
