#pragma once

#include "game/frontend/widgets/TouchButton.h"

namespace game {

// "BotonRate" on the rate prompt ("CanvasRate"): opens the game's page in the app store,
// records that the player rated, and a second later turns the question into a thank-you.
// It stays pressed; the prompt's close button is the way on.
class BotonRateController : public TouchButton {
  public:
    BotonRateController();
    static void Register();

  protected:
    void Accion() override;

  private:
    engine::Sequence IniciarAgradecimiento();
};

}  // namespace game
