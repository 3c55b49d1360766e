/*
 * Opens the field selection panel or its tutorial, and ties the start button's pressed state to
 * the selection. Start finds the panel's close button once; each opening then leaves it a callback
 * that clears the pressed state, so the player can press start again after closing.
 */
#include "game/frontend/screens/menu/BotonComenzarController.h"

#include "engine/core/Log.h"
#include "game/frontend/screens/menu/BotonesCerrarSeleccion.h"
#include "game/frontend/widgets/Panels.h"

namespace game {

namespace {

constexpr const char* kCanvasSeleccionCampo = "CanvasSeleccionCampo";
constexpr const char* kCanvasTutorialSeleccionCampo = "CanvasTutorialSeleccionCampo";

// A missing panel is logged by name and is otherwise harmless to the caller, which gets no result
// back.
void AbrirPanel(engine::World& world, const char* nombre) {
    if (!MostrarPanel(world, nombre)) engine::DebugLog(std::string("Panel not found: ") + nombre);
}

}  // namespace

BotonComenzarController::BotonComenzarController()
    : TouchButton("BotonComenzar",
                  {.down = TouchButtonForm::Down::Nothing, .upRestoresScale = false}) {}

void BotonComenzarController::Register() {
    RegisterTouchButton<BotonComenzarController>("BotonComenzarController", "TocandoBotonComenzar",
                                                 "BotonComenzarTocado")
        .Method("QuitarBotonComenzarTocado", &BotonComenzarController::QuitarBotonComenzarTocado)
        .Method("IniciarSeleccionCampo", &BotonComenzarController::IniciarSeleccionCampo)
        .Method("IniciarTutorialSeleccionCampo",
                &BotonComenzarController::IniciarTutorialSeleccionCampo);
}

void BotonComenzarController::Start() {
    TouchButton::Start();
    // The close button stays null when the scene lacks the panel or the panel lacks the button;
    // the opening method checks for that.
    if (engine::GameObject* panel = Find(kCanvasSeleccionCampo))
        cerrarCampo_ = panel->GetComponentInChildren<BotonCerrarSeleccionCampoController>(true);
}

void BotonComenzarController::IniciarSeleccionCampo() {
    // The callback is set before the panel opens, so a quick close cannot be missed. It is set
    // again on each opening.
    if (cerrarCampo_)
        cerrarCampo_->EsperarCierre(
            engine::Completion(*this, [this] { QuitarBotonComenzarTocado(); }));
    AbrirPanel(world(), kCanvasSeleccionCampo);
}

void BotonComenzarController::IniciarTutorialSeleccionCampo() {
    // No callback is left here: closing the tutorial panel does not clear the pressed state
    // through this class's close hook.
    AbrirPanel(world(), kCanvasTutorialSeleccionCampo);
}

}  // namespace game
