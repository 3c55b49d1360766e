/*
 * Opens the consent screen from the options and closes it again. The opening button shows the
 * panel "CanvasConsent" and then switches on the close button inside its window, which the second
 * class answers by taking the panel away. The two classes share no fields: what links them is the
 * scene, through the object names "CanvasConsent/Ventana" and "BotonCerrarConsent", so renaming an
 * object there means changing the strings here.
 */
#include "game/frontend/screens/options/BotonOpcionesPrivacyPolicyController.h"

#include "engine/core/GameObject.h"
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
    // MostrarPanel's result decides the path: false means that there is no such canvas, which is
    // logged and ends the matter, and the search for the window is made only once the panel has
    // been shown.
    if (!MostrarPanel(world(), "CanvasConsent", EntradaPanel::TodosLosHijos, false)) {
        engine::DebugLog("No CanvasConsent in the scene: no consent screen to show");
    } else if (engine::GameObject* cerrar = Find("CanvasConsent/Ventana")) {
        if (engine::GameObject* boton = cerrar->FindChild("BotonCerrarConsent")) {
            // Switched on from here because the screen is shown without it on the first run, where
            // an answer is required.
            boton->SetActive(true);
        } else {
            engine::DebugLog(
                "CanvasConsent has no BotonCerrarConsent: the screen cannot be closed");
        }
    }
    co_await engine::NextFrame();
}

// The pressed flag is left unset, as the screen can be opened and closed several times in one
// visit to the options.
BotonCerrarConsentController::BotonCerrarConsentController()
    : TouchButton("BotonCerrarConsent", {.setsPressedFlag = false}) {}

void BotonCerrarConsentController::Register() {
    RegisterTouchButton<BotonCerrarConsentController>(
        "BotonCerrarConsentController", "TocandoBotonCerrarConsent", "BotonCerrarConsentTocado");
}

void BotonCerrarConsentController::Accion() {
    // The button sits in the screen's window, like every close button of a panel.
    StartSequence(QuitarPanelSinAnimacion());
}

}  // namespace game
