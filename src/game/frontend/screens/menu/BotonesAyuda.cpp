/*
 * Switches the help overlay on and off. The two buttons share no pointer: each finds the overlay
 * from its own place in the scene tree, so moving either object there breaks its link.
 */
#include "game/frontend/screens/menu/BotonesAyuda.h"

namespace game {

BotonAyudaController::BotonAyudaController() : TouchButton("BotonAyudaSeleccionCampo", {}) {}

void BotonAyudaController::Register() {
    RegisterTouchButton<BotonAyudaController>("BotonAyudaController", "TocandoBotonAyuda",
                                              "BotonAyudaTocado");
}

void BotonAyudaController::Accion() {
    botonTocado = false;
    // Two levels up, from button to window to panel, then down to child 2; a gap at any level
    // leaves the overlay as it is.
    engine::GameObject* ventana = gameObject().parent();
    engine::GameObject* panel = ventana ? ventana->parent() : nullptr;
    if (engine::GameObject* ayuda = panel ? panel->child(2) : nullptr) ayuda->SetActive(true);
}

BotonCerrarAyudaController::BotonCerrarAyudaController() : TouchButton("BotonCerrarAyuda", {}) {}

void BotonCerrarAyudaController::Register() {
    RegisterTouchButton<BotonCerrarAyudaController>(
        "BotonCerrarAyudaController", "TocandoBotonCerrarAyuda", "BotonCerrarAyudaTocado");
}

void BotonCerrarAyudaController::Accion() {
    // Cleared before the overlay goes, as this button is its child and turns inactive with it.
    botonTocado = false;
    if (engine::GameObject* ayuda = gameObject().parent()) ayuda->SetActive(false);
}

}  // namespace game
