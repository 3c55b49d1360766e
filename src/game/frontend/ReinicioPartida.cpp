/*
 * Resets a game's saved progress and ends a pause, for code that leaves or restarts a hole.
 * ReinicioPartida works on the store alone, LiberarPausa on the pause, the ball and the sound.
 */
#include "game/frontend/ReinicioPartida.h"

#include "engine/core/World.h"
#include "game/frontend/AudioManagerController.h"
#include "game/level/CheckPause.h"
#include "game/play/Ball.h"
#include "game/state/DataManager.h"

namespace game {

void ReinicioPartida(engine::World& world, PasosReinicio pasos) {
    DataManager* store = world.FindObjectOfType<DataManager>();
    if (!store) return;
    if (pasos != PasosReinicio::SinIntentos) store->ReiniciarIntentos();
    // SoloIntentos stops after the attempts, SinIntentos skips them and resets the rest, and
    // another value resets everything.
    if (pasos == PasosReinicio::SoloIntentos) return;
    store->ReiniciarBotonesBolaOportunidad();
    store->ReiniciarHolesInOne();
    store->ReiniciarPuntuaciones();
}

void LiberarPausa(engine::World& world) {
    CheckPause* pause = CheckPause::Instance();
    if (!pause || !pause->juegoPausado) return;
    if (Ball* ball = world.FindObjectOfType<Ball>()) ball->CongelarPlayer();
    pause->RenaudarJuego();
    if (AudioManagerController* audio = AudioManagerController::Instance()) audio->RenaudarMusica();
}

}  // namespace game
