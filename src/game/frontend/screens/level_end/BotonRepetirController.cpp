/*
 * Resets the run, restarts the world and then releases the pause, all within the press itself and
 * without a sequence.
 */
#include "game/frontend/screens/level_end/BotonRepetirController.h"

#include "game/frontend/screens/pause/ReinicioPartida.h"
#include "game/level/GameControl.h"

namespace game {

BotonRepetirController::BotonRepetirController()
    : TouchButton("BotonRepetir", {.visibility = TouchButtonForm::Visibility::ExactlyOpaque,
                                   .stopAnimation = TouchButtonForm::StopAnimation::AfterScaling}) {
}

void BotonRepetirController::Register() {
    RegisterTouchButton<BotonRepetirController>("BotonRepetirController", "TocandoBotonRepetir",
                                                "BotonRepetirTocado");
}

void BotonRepetirController::ReiniciarNivel() {
    ReinicioPartida(world());
    if (GameControl* level = FindObjectOfType<GameControl>()) level->ReiniciarMundo();
    // Stands outside the check, so the pause is released even when no level controller is found.
    LiberarPausa(world());
}

}  // namespace game
