/*
 * Ends a pause in a fixed order: the ball is frozen while the time scale is still 0, before
 * RenaudarJuego sets it to 1 and clears juegoPausado.
 */
#include "game/frontend/screens/pause/ReinicioPartida.h"

#include "engine/core/World.h"
#include "game/frontend/AudioManagerController.h"
#include "game/level/CheckPause.h"
#include "game/play/Ball.h"

namespace game {

void LiberarPausa(engine::World& world) {
    CheckPause* pause = CheckPause::Instance();
    if (!pause || !pause->juegoPausado) return;
    if (Ball* ball = world.FindObjectOfType<Ball>()) ball->CongelarPlayer();
    pause->RenaudarJuego();
    if (AudioManagerController* audio = AudioManagerController::Instance()) audio->RenaudarMusica();
}

}  // namespace game
