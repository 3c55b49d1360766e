/*
 * Opens and closes the credits with two buttons that share no state. The first starts a sequence
 * that shows "CanvasCreditos" with its backdrop and window; the second starts the shared sequence
 * that takes a panel away without an animation. Both are set up with setsPressedFlag off, and
 * neither Accion touches botonTocado.
 */
#include "game/frontend/screens/BotonesCreditos.h"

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
    MostrarPanel(world(), "CanvasCreditos", EntradaPanel::FondoYVentana, false);
    // A function that returns a Sequence this way has to be a coroutine, and this co_await is what
    // makes it one. Removing it would leave a plain function with no return value.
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
