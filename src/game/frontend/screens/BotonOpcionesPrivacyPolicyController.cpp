#include "game/frontend/screens/BotonOpcionesPrivacyPolicyController.h"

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
    MostrarPanel(world(), "CanvasConsent", EntradaPanel::TodosLosHijos, false);
    co_await engine::NextFrame();
}

}  // namespace game
