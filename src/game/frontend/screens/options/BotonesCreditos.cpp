/*
 * Shows the credits panel from the options and takes it away again. The first button's press
 * starts a sequence that shows "CanvasCreditos", and the second, inside that panel, starts the one
 * that removes it. They share no state, and both leave the pressed flag unset, so the panel can be
 * opened and closed repeatedly.
 */
#include "game/frontend/screens/options/BotonesCreditos.h"

#include "engine/core/Log.h"
#include "game/frontend/widgets/Panels.h"

namespace game {

BotonOpcionesCreditosController::BotonOpcionesCreditosController()
    : TouchButton("BotonSpecialThanks",
                  {.sound = TouchButtonForm::Sound::Always, .setsPressedFlag = false}) {}

void BotonOpcionesCreditosController::Register() {
    RegisterTouchButton<BotonOpcionesCreditosController>(
        "BotonOpcionesCreditosController", "TocandoBotonCreditos", "BotonCreditosTocado");
}

void BotonOpcionesCreditosController::Accion() {
    StartSequence(MostrarCreditos());
}

engine::Sequence BotonOpcionesCreditosController::MostrarCreditos() {
    if (!MostrarPanel(world(), "CanvasCreditos", EntradaPanel::FondoYVentana, false))
        engine::DebugLog("No CanvasCreditos in the scene: no credits to show");
    // Needed even with nothing left to do: without a co_await the body would not be a coroutine
    // and would have no Sequence to return.
    co_await engine::NextFrame();
}

BotonCerrarCreditosController::BotonCerrarCreditosController()
    : TouchButton("BotonCerrarCreditos", {.setsPressedFlag = false}) {}

void BotonCerrarCreditosController::Register() {
    RegisterTouchButton<BotonCerrarCreditosController>(
        "BotonCerrarCreditosController", "TocandoBotonCerrarCreditos", "BotonCerrarCreditosTocado");
}

void BotonCerrarCreditosController::Accion() {
    // The button sits in the panel's window, like every close button of a panel.
    StartSequence(QuitarPanelSinAnimacion());
}

}  // namespace game
