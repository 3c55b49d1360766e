#include "game/level/CheckPause.h"

#include "engine/audio/AudioListener.h"
#include "engine/content/Registry.h"
#include "game/play/Ball.h"

namespace game {

void CheckPause::Register() {
    engine::Registry::Instance()
        .Type<CheckPause>("CheckPause")
        .Field("juegoPausado", &CheckPause::juegoPausado)
        .Method("PausarJuego", &CheckPause::PausarJuego)
        .Method("RenaudarJuego", &CheckPause::RenaudarJuego);
}

void CheckPause::Awake() {
    if (!ClaimInstance()) return;
    ball_ = FindObjectOfType<Ball>();
    // A level always starts running: a pause taken while the previous scene was closing
    // must not freeze this one.
    world().time().timeScale = 1.0f;
    engine::AudioListener::SetPaused(world(), false);
}

void CheckPause::OnDestroy() {
    ReleaseInstance();
}

void CheckPause::PausarJuego() {
    world().time().timeScale = 0.0f;
    juegoPausado = true;
}

void CheckPause::RenaudarJuego() {
    world().time().timeScale = 1.0f;
    juegoPausado = false;
}

void CheckPause::PausarBola() {
    if (ball_) ball_->AsignarPausa(true);
}

void CheckPause::RenaudarBola() {
    if (ball_) ball_->AsignarPausa(false);
}

}  // namespace game
