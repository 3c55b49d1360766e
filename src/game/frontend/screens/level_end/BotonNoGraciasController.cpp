/*
 * Turns a press into a fresh start of the world: the run is reset first, then the level controller
 * is asked to restart the world.
 */
#include "game/frontend/screens/level_end/BotonNoGraciasController.h"

#include "game/level/GameControl.h"
#include "game/state/RunReset.h"

namespace game {

BotonNoGraciasController::BotonNoGraciasController()
    : TouchButton("BotonNoGracias", {.stopAnimation = TouchButtonForm::StopAnimation::BeforeScaling,
                                     .sound = TouchButtonForm::Sound::None}) {}

void BotonNoGraciasController::Register() {
    RegisterTouchButton<BotonNoGraciasController>("BotonNoGraciasController", "TocandoBotonRepetir",
                                                  "BotonRepetirTocado");
}

void BotonNoGraciasController::Accion() {
    StartSequence(ReiniciarMundo());
}

engine::Sequence BotonNoGraciasController::ReiniciarMundo() {
    // Leaves out the attempts part of the reset and keeps the rented balls, unlike the repeat
    // button's plain reset.
    ReinicioPartida(world(), PasosReinicio::SinIntentos, BolasAlquiladas::Conservar);
    if (GameControl* level = FindObjectOfType<GameControl>()) level->ReiniciarMundo();
    co_await engine::NextFrame();
}

}  // namespace game
