/*
 * Opens the consent panel on top of the options: a press starts a sequence that asks MostrarPanel
 * for CanvasConsent and then waits a frame.
 */
#include "game/frontend/screens/BotonOpcionesPrivacyPolicyController.h"

#include "engine/core/Log.h"
#include "game/frontend/widgets/Panels.h"

namespace game {

BotonOpcionesPrivacyPolicyController::BotonOpcionesPrivacyPolicyController()
    : TouchButton("BotonPrivacyPolicy",
                  {.sound = TouchButtonForm::Sound::Always, .setsPressedFlag = false}) {}

void BotonOpcionesPrivacyPolicyController::Register() {
    RegisterTouchButton<BotonOpcionesPrivacyPolicyController>(
        "BotonOpcionesPrivacyPolicyController", "TocandoBotonPrivacyPolicy",
        "BotonPrivacyPolicyTocado");
}

void BotonOpcionesPrivacyPolicyController::Accion() {
    StartSequence(MostrarConsent());
}

engine::Sequence BotonOpcionesPrivacyPolicyController::MostrarConsent() {
    // A false result is treated as the canvas being absent from the scene; it is logged and the
    // press has no other effect.
    if (!MostrarPanel(world(), "CanvasConsent", EntradaPanel::TodosLosHijos, false))
        engine::DebugLog("No CanvasConsent in the scene: no consent screen to show");
    co_await engine::NextFrame();
}

}  // namespace game
