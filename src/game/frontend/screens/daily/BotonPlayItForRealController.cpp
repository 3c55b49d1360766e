/*
 * Turns a practice run into the counted one. The press switches the store from practice to played,
 * resets the run state, asks the level controller to load its first level, and releases the pause.
 */
#include "game/frontend/screens/daily/BotonPlayItForRealController.h"

#include "engine/core/Log.h"
#include "game/frontend/screens/pause/ReinicioPartida.h"
#include "game/level/GameControl.h"
#include "game/state/DataManager.h"

namespace game {

BotonPlayItForRealController::BotonPlayItForRealController()
    : TouchButton("BotonPlayItForReal", {}) {}

void BotonPlayItForRealController::Register() {
    RegisterTouchButton<BotonPlayItForRealController>(
        "BotonPlayItForRealController", "TocandoBotonPlayItForReal", "BotonPlayItForRealTocado");
}

void BotonPlayItForRealController::Start() {
    TouchButton::Start();
    level_ = FindObjectOfType<GameControl>();
}

void BotonPlayItForRealController::Accion() {
    StartSequence(CompruebaDesafioDiario());
}

engine::Sequence BotonPlayItForRealController::CompruebaDesafioDiario() {
    if (DataManager* store = DataManager::Instance()) {
        // All set before the load is requested, so the level that comes up finds a run that is no
        // longer practice.
        store->AsignarDesafioDiarioPractica(false);
        store->AsignarDesafioDiarioJugado(true);
        store->AsignarTextoInicioDesafioDiarioMostrado(false);
        // The same challenge again from its first hole: the balls rented for it stay.
        ReinicioPartida(world(), PasosReinicio::SinIntentos, BolasAlquiladas::Conservar);
    }
    if (level_) {
        level_->CargarNivel(level_->primerLevel);
    } else {
        engine::DebugLog("BotonPlayItForReal: no level controller in this scene");
    }
    // Outside the branch above: the pause is released even when there is no level controller to
    // load with.
    LiberarPausa(world());
    co_await engine::NextFrame();
}

}  // namespace game
