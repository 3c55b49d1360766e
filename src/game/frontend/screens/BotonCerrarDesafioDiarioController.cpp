/*
 * Closes the daily challenge panel: a press starts the shared QuitarPanel sequence with a wait of
 * 0.3 and a child count of 3.
 */
#include "game/frontend/screens/BotonCerrarDesafioDiarioController.h"

namespace game {

namespace {
constexpr double kEsperaCerrar = 0.3;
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
    StartSequence(QuitarPanel(kEsperaCerrar, kHijosPanel));
    // Cleared in the press itself and not at the end of the sequence, so the flag does not depend
    // on the sequence finishing.
    botonTocado = false;
}

}  // namespace game
