/*
 * Ends a pause: lets the music go on, hides the panel of the ball's mode, completes the callback
 * left by whoever paused and starts the game again. The mode is worked out anew with
 * ElegirModoPausa instead of being passed in, so it has to give the same answer as when the pause
 * began. Each QuitarPausa method mirrors one of the pause button's sequences and ends in Reanudar.
 */
#include "game/frontend/screens/pause/BotonPausaRenaudarController.h"

#include "game/frontend/AudioManagerController.h"
#include "game/frontend/screens/pause/ModoPausa.h"
#include "game/frontend/widgets/Panels.h"
#include "game/level/CheckPause.h"
#include "game/play/Ball.h"

namespace game {

BotonPausaRenaudarController::BotonPausaRenaudarController()
    : TouchButton("BotonPausaResume", {.down = TouchButtonForm::Down::Acts}) {}

void BotonPausaRenaudarController::Register() {
    RegisterTouchButton<BotonPausaRenaudarController>("BotonPausaRenaudarController",
                                                      "TocandoBotonResume", "")
        .Field("_ball", &BotonPausaRenaudarController::_ball);
}

void BotonPausaRenaudarController::Start() {
    TouchButton::Start();
    // A ball assigned through the registered field is kept; the search is made only when there is
    // none.
    if (!_ball) _ball = FindObjectOfType<Ball>();
}

void BotonPausaRenaudarController::Accion() {
    if (AudioManagerController* audio = AudioManagerController::Instance()) audio->RenaudarMusica();
    switch (ElegirModoPausa(world(), _ball)) {
        case ModoPausa::Normal:
            QuitarPausa();
            break;
        case ModoPausa::DesafioDiario:
            QuitarPausaDesafioDiario();
            break;
        case ModoPausa::DesafioDiarioPractica:
            QuitarPausaDesafioDiarioPractica();
            break;
    }
}

// Switches off the same range of children that the pause button switched on, found through this
// button's parent, before the game runs again.
void BotonPausaRenaudarController::QuitarPausa() {
    ActivarHijos(gameObject().parent(), kPanelPausaDesde, kPanelPausaHasta, false);
    Reanudar();
}

void BotonPausaRenaudarController::QuitarPausaDesafioDiario() {
    ActivarHijos(gameObject().parent(), kPanelPausaDesde, kPanelPausaDesafioHasta, false);
    Reanudar();
}

// The practice canvas is looked up by name, as on the pause side, instead of through the parent as
// in the other two modes.
void BotonPausaRenaudarController::QuitarPausaDesafioDiarioPractica() {
    ActivarHijos(Find(kCanvasPausaPractice), kPanelPracticaDesde, kPanelPracticaHasta, false);
    Reanudar();
}

void BotonPausaRenaudarController::Reanudar() {
    // The callback is completed before game time is let go, so the pause button's release is
    // requested ahead of the game's restart.
    alReanudar_.Complete();
    if (CheckPause* pause = CheckPause::Instance()) pause->RenaudarJuego();
}

}  // namespace game
