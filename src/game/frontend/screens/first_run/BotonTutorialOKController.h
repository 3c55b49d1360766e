#pragma once

#include "game/frontend/widgets/TouchButton.h"

namespace game {

// "BotonOK" on the first tutorial ("CanvasTutorial"): the window leaves, the store records
// that the tutorial was seen, and 0.3 s later the panel goes and the ball may be shot.
class BotonTutorialOKController : public TouchButton {
  public:
    BotonTutorialOKController();
    static void Register();

    // The button wakes when the tutorial opens, which holds the ball: from then on the
    // ball's release is this button's, not the level start's.
    void Start() override;

  protected:
    void Accion() override;

  private:
    engine::Sequence QuitarTutorial();
};

}  // namespace game
