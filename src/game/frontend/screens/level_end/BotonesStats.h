#pragma once

#include "game/frontend/widgets/TouchButton.h"

namespace game {

// The level statistics of the world-complete panel: a button that opens them and one that
// closes them again. Both can be pressed any number of times.

// "BotonStats": shows "CanvasLevelCompleteStats".
class BotonStatsController : public TouchButton {
  public:
    BotonStatsController();
    static void Register();

  protected:
    void Accion() override;

  private:
    engine::Sequence IniciarStats();
};

// "BotonCerrarStats", inside the statistics window: hides the panel at once.
class BotonCerrarStatsController : public TouchButton {
  public:
    BotonCerrarStatsController();
    static void Register();

  protected:
    void Accion() override;
};

}  // namespace game
