/*
 * Decides which panel a press on the menu's ball button opens, by asking the DataManager whether
 * the ball-selection tutorial was shown.
 */
#include "game/frontend/screens/balls/BotonSeleccionBolasController.h"

#include "engine/core/Log.h"
#include "game/frontend/screens/balls/PanelNames.h"
#include "game/frontend/widgets/Panels.h"
#include "game/state/DataManager.h"

namespace game {

BotonSeleccionBolasController::BotonSeleccionBolasController()
    : TouchButton("BotonSeleccionBolas", {}) {}

void BotonSeleccionBolasController::Register() {
    RegisterTouchButton<BotonSeleccionBolasController>(
        "BotonSeleccionBolasController", "TocandoBotonSeleccionBolas", "BotonSeleccionBolasTocado");
}

void BotonSeleccionBolasController::Accion() {
    // Comes before the branches, so the button is released on the early return as well.
    botonTocado = false;
    const DataManager* store = DataManager::Instance();
    // Without a store nobody can tell whether the tutorial was seen: straight to the balls.
    if (store && !store->tutorialSeleccionBolasMostrado) {
        // Only a tutorial that really opened ends the press here. If its panel is missing, the
        // miss is logged and the ball selection opens instead, so the player can still reach it.
        if (MostrarPanel(world(), kCanvasTutorialSeleccionBolas)) return;
        engine::DebugLog(std::string("Panel not found: ") + kCanvasTutorialSeleccionBolas);
    }
    if (!MostrarPanel(world(), kCanvasSeleccionBolas, EntradaPanel::TodosLosHijos))
        engine::DebugLog(std::string("Panel not found: ") + kCanvasSeleccionBolas);
}

}  // namespace game
