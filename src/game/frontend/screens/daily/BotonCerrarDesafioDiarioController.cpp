/*
 * Closes the daily challenge panel from one of its own windows by running the QuitarPanel sequence
 * with a wait and a child count.
 */
#include "game/frontend/screens/daily/BotonCerrarDesafioDiarioController.h"

namespace game {

namespace {
constexpr double kEsperaCerrarDesafio = 0.3;
// Children 0 to 2 of the panel: backdrop, start window, played window.
constexpr int kHijosPanel = 3;
}  // namespace

BotonCerrarDesafioDiarioController::BotonCerrarDesafioDiarioController()
    : TouchButton("BotonCerrarDesafioDiario", {}) {}

void BotonCerrarDesafioDiarioController::Register() {
    RegisterTouchButton<BotonCerrarDesafioDiarioController>("BotonCerrarDesafioDiarioController",
                                                            "TocandoBotonCerrarDesafioDiario",
                                                            "BotonCerrarDesafioDiarioTocado");
}

void BotonCerrarDesafioDiarioController::Accion() {
    StartSequence(QuitarPanel(kEsperaCerrarDesafio, kHijosPanel));
    // Cleared at once, so no later step has to reset it.
    botonTocado = false;
}

}  // namespace game
