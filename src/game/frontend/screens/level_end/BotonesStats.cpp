/*
 * Opens and closes the statistics panel. Each button has to stay usable after a press, and they
 * manage it differently: one clears its pressed flag after acting, the other never sets it.
 */
#include "game/frontend/screens/level_end/BotonesStats.h"

#include "game/frontend/widgets/Panels.h"

namespace game {

namespace {
constexpr const char* kCanvasStats = "CanvasLevelCompleteStats";
}

BotonStatsController::BotonStatsController() : TouchButton("BotonStats", {}) {}

void BotonStatsController::Register() {
    RegisterTouchButton<BotonStatsController>("BotonStatsController", "TocandoBotonStats",
                                              "BotonStatsTocado");
}

void BotonStatsController::Accion() {
    StartSequence(IniciarStats());
}

engine::Sequence BotonStatsController::IniciarStats() {
    MostrarPanel(world(), kCanvasStats, EntradaPanel::FondoYVentana, false);
    // Without this the button would stay marked as pressed after the first opening.
    botonTocado = false;
    co_await engine::NextFrame();
}

BotonCerrarStatsController::BotonCerrarStatsController()
    : TouchButton("BotonCerrarStats", {.setsPressedFlag = false}) {}

void BotonCerrarStatsController::Register() {
    RegisterTouchButton<BotonCerrarStatsController>(
        "BotonCerrarStatsController", "TocandoBotonCerrarStats", "BotonCerrarStatsTocado");
}

void BotonCerrarStatsController::Accion() {
    StartSequence(QuitarPanelSinAnimacion());
}

}  // namespace game
