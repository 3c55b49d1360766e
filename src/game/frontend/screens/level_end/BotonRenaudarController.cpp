/*
 * Restarts the current hole through the level controller. It makes no call to the run reset, which
 * is what keeps the score.
 */
#include "game/frontend/screens/level_end/BotonRenaudarController.h"

#include "game/level/GameControl.h"

namespace game {

// The two settings belong together: a press that changes nothing leaves no scale to restore on
// release.
BotonRenaudarController::BotonRenaudarController()
    : TouchButton("BotonRenaudar",
                  {.down = TouchButtonForm::Down::Nothing, .upRestoresScale = false}) {}

void BotonRenaudarController::Register() {
    RegisterTouchButton<BotonRenaudarController>("BotonRenaudarController", "TocandoBotonRepetir",
                                                 "BotonRepetirTocado");
}

void BotonRenaudarController::Accion() {
    StartSequence(ReiniciarNivel());
}

engine::Sequence BotonRenaudarController::ReiniciarNivel() {
    if (GameControl* level = FindObjectOfType<GameControl>()) level->ReiniciarNivel();
    co_await engine::NextFrame();
}

}  // namespace game
