/*
 * Pauses a level from a touch, a key or a loss of focus, which all end in Accion. Accion picks one
 * of three sequences by the ball's mode; each freezes sound and time, hands the panel's resume
 * button a callback and then shows the panel. botonTocado is true for as long as the pause lasts,
 * and that callback clears it. The panel ranges and the mode choice are shared with the resume
 * button, which has to hide what was shown here.
 */
#include "game/frontend/screens/pause/BotonPausaController.h"

#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "game/frontend/AudioManagerController.h"
#include "game/frontend/screens/pause/BotonPausaRenaudarController.h"
#include "game/frontend/screens/pause/ModoPausa.h"
#include "game/frontend/widgets/Panels.h"
#include "game/level/CheckPause.h"
#include "game/level/GameOverController.h"
#include "game/level/HoleCompletion.h"
#include "game/play/Ball.h"
#include "game/state/PreferenceKeys.h"

namespace game {

BotonPausaController::BotonPausaController() : TouchButton("BotonPausa", {}) {}

void BotonPausaController::Register() {
    RegisterTouchButton<BotonPausaController>("BotonPausaController", "TocandoBotonPausa",
                                              "BotonPausaTocado")
        .Field("_ball", &BotonPausaController::_ball);
}

void BotonPausaController::Start() {
    TouchButton::Start();
    if (!_ball) _ball = FindObjectOfType<Ball>();
    completion_ = FindObjectOfType<HoleCompletion>();
    gameOver_ = FindObjectOfType<GameOverController>();
    if (engine::GameObject* panel = gameObject().parent())
        reanudarNivel_ = panel->GetComponentInChildren<BotonPausaRenaudarController>(true);
    if (engine::GameObject* practica = Find(kCanvasPausaPractice))
        reanudarPractica_ = practica->GetComponentInChildren<BotonPausaRenaudarController>(true);
}

// Remembers which resume button ends this pause, for Update to use, and gives it the callback that
// releases this one. It has to run before the panel shows, so that the callback is in place when
// the player can touch resume.
void BotonPausaController::EsperarReanudar(BotonPausaRenaudarController* reanudar) {
    reanudar_ = reanudar;
    if (reanudar_)
        reanudar_->EsperarReanudar(engine::Completion(*this, [this] { AsignarTocado(false); }));
}

// Either an end panel of the hole or a game over that has begun counts as the end. A controller
// that the scene lacks counts as not ended.
bool BotonPausaController::FinDeNivel() const {
    return (completion_ && completion_->PanelFinalMostrado()) ||
           (gameOver_ && gameOver_->DevuelveIniciado());
}

void BotonPausaController::Update() {
    TouchButton::Update();
    const engine::Input* input = world().services().Get<engine::Input>();
    if (!input || bloqueado || FinDeNivel()) return;
    // Back (a gamepad's B) only ever leaves the pause.
    const bool back = botonTocado && input->pressed(engine::Button::Back);
    // During play Back is ignored, because botonTocado is false and so is "back"; Esc gets through
    // in both states, to pause or to resume.
    if (!input->escapePressed() && !back) return;
    if (!botonTocado) {
        // The key does not go through the touch handling, so the pressed flag is set by hand
        // before Accion.
        botonTocado = true;
        // With the flag set, a second Esc goes to the resume branch below instead of starting
        // another pause.
        Accion();
    } else if (reanudar_ && reanudar_->isActiveAndEnabled()) {
        // The key acts as a touch on the resume button, so both ways out of the pause run the same
        // code. While that button is not active the key does nothing.
        reanudar_->Tocando();
    }
}

void BotonPausaController::OnFocus(bool focused) {
    if (focused || botonTocado || bloqueado || FinDeNivel()) return;
    const auto* preferences = world().services().Get<engine::Preferences>();
    // Without a preferences service the game does pause.
    if (preferences && !PausesWithoutFocus(*preferences)) return;
    botonTocado = true;
    Accion();
}

void BotonPausaController::Accion() {
    // Update and OnFocus have checked this already, but a touch comes here directly. The flag is
    // cleared because no panel opens, and so no resume button would release it.
    if (FinDeNivel()) {
        botonTocado = false;
        return;
    }
    switch (ElegirModoPausa(world(), _ball)) {
        case ModoPausa::Normal:
            StartSequence(IniciarPausa());
            break;
        case ModoPausa::DesafioDiario:
            StartSequence(IniciarPausaDesafioDiario());
            break;
        case ModoPausa::DesafioDiarioPractica:
            StartSequence(IniciarPausaDesafioDiarioPractica());
            break;
    }
}

// Music and game time are held by separate objects, and one that is missing does not keep the
// other from stopping.
void BotonPausaController::Congelar() {
    if (AudioManagerController* audio = AudioManagerController::Instance()) audio->PausarMusica();
    if (CheckPause* pause = CheckPause::Instance()) pause->PausarJuego();
}

engine::Sequence BotonPausaController::IniciarPausa() {
    Congelar();
    EsperarReanudar(reanudarNivel_);
    ActivarHijos(gameObject().parent(), kPanelPausaDesde, kPanelPausaHasta, true);
    co_await engine::NextFrame();
}

// Uses the same parent and first child as the normal pause but its own last index,
// kPanelPausaDesafioHasta. The resume side has to use the same pair, or part of the panel would
// stay on screen.
engine::Sequence BotonPausaController::IniciarPausaDesafioDiario() {
    Congelar();
    EsperarReanudar(reanudarNivel_);
    ActivarHijos(gameObject().parent(), kPanelPausaDesde, kPanelPausaDesafioHasta, true);
    co_await engine::NextFrame();
}

// The practice panel sits in a canvas of its own, so both the resume button and the children shown
// come from there and not from this button's parent.
engine::Sequence BotonPausaController::IniciarPausaDesafioDiarioPractica() {
    Congelar();
    EsperarReanudar(reanudarPractica_);
    ActivarHijos(Find(kCanvasPausaPractice), kPanelPracticaDesde, kPanelPracticaHasta, true);
    co_await engine::NextFrame();
}

}  // namespace game
