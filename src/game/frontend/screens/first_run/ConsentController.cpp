/*
 * Takes the player's answer on personalised ads and opens the privacy page. Both choice handlers
 * go through Elegir, which checks the pointer, saves the answer, shows the mark and starts
 * QuitarConsent; that sequence waits briefly, starts the ads, calls back the asker and hides the
 * screen. The two pressed flags are the lock between them: set in Elegir, cleared in
 * QuitarConsent. The links share the pointer check but not the lock.
 */
#include "game/frontend/screens/first_run/ConsentController.h"

#include <string>

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/UIRaycast.h"
#include "game/frontend/screens/first_run/EnlacesPrivacidad.h"
#include "game/services/AdsScript.h"
#include "game/state/PreferenceKeys.h"

namespace game {

namespace {

constexpr const char* kCanvasConsent = "CanvasConsent";
constexpr const char* kBotonAceptar = "ButtonAceptar";
constexpr const char* kBotonRechazar = "ButtonRechazar";
constexpr std::size_t kMarca = 2;
constexpr double kEsperaCierre = 0.1;

}  // namespace

void ConsentController::Register() {
    using C = ConsentController;
    engine::Registry::Instance()
        .Type<C>("ConsentController")
        .Field<bool>("botonAceptarTocado", &C::botonAceptarTocado)
        .Field<bool>("botonRechazarTocado", &C::botonRechazarTocado)
        .Method("BotonConsentAceptarTocado", &C::BotonConsentAceptarTocado)
        .Method("BotonConsentRechazarTocado", &C::BotonConsentRechazarTocado)
        .Method("BotonLink1Tocado", &C::BotonLink1Tocado)
        .Method("BotonLink2Tocado", &C::BotonLink2Tocado)
        .Method("BotonLink3Tocado", &C::BotonLink3Tocado)
        .Method("BotonLink4Tocado", &C::BotonLink4Tocado);
}

void ConsentController::BotonConsentAceptarTocado() {
    Elegir(true);
}

void ConsentController::BotonConsentRechazarTocado() {
    Elegir(false);
}

void ConsentController::Elegir(bool aceptar) {
    // Either flag blocks both buttons, so a second press during the closing wait cannot overwrite
    // the first answer.
    if (botonAceptarTocado || botonRechazarTocado) return;
    // A click: the release must be over the button that was pressed, so a player who slides
    // off a choice has not made it.
    if (!PunteroSobre(aceptar ? kBotonAceptar : kBotonRechazar)) return;
    (aceptar ? botonAceptarTocado : botonRechazarTocado) = true;
    // Saved before QuitarConsent starts the ads, which go by this answer. Without preferences the
    // screen still closes.
    if (auto* preferences = world().services().Get<engine::Preferences>())
        SetPreference(*preferences, prefs::kConsent,
                      aceptar ? prefs::kConsentPersonalizado : prefs::kConsentRechazado);
    engine::DebugLog(aceptar ? "ACEPTAADOOOOOOOOOOOOOOO" : "RECHAZADOOOOOOOOOOOOOOO");
    // The screen is up, so the button is found among the active objects.
    if (engine::GameObject* boton = Find(aceptar ? kBotonAceptar : kBotonRechazar)) {
        if (engine::GameObject* marca = boton->child(kMarca)) marca->SetActive(true);
    }
    StartSequence(QuitarConsent());
}

engine::Sequence ConsentController::QuitarConsent() {
    // Written before the wait, so it is set even if the sequence is cut short.
    if (auto* preferences = world().services().Get<engine::Preferences>())
        SetPreference(*preferences, prefs::kPrimeraVezConsent, 1);
    co_await engine::WaitRealtime(kEsperaCierre);
    // Unlocks the choices; otherwise a later showing would ignore its presses.
    botonAceptarTocado = false;
    botonRechazarTocado = false;
    // Ads first, then the callback, which may leave this scene.
    if (AdsScript* ads = AdsScript::Instance()) ads->InicializarAds();
    alResponder_.Complete();
    if (engine::GameObject* canvas = Find(kCanvasConsent)) {
        // Only the children are hidden; the canvas itself is not switched off and so can still be
        // found by name.
        for (std::size_t i = 0; i < canvas->childCount(); ++i)
            canvas->child(i)->SetActive(false);
    }
}

// Works from the front-most hit up through its parents: a release on a label inside ButtonAceptar
// matches by climbing to the button, while an element in front that belongs to something else
// gives false even with the button right beneath it.
bool ConsentController::PunteroSobre(std::string_view nombre) const {
    const auto* input = world().services().Get<engine::Input>();
    if (!input) return false;
    for (const engine::UIHit& hit : engine::RaycastAll(world(), input->pointer().position)) {
        for (const engine::GameObject* o = hit.object; o; o = o->parent())
            if (o->name() == nombre) return true;
        return false;  // only the front-most element counts
    }
    // Reached only with nothing at all under the pointer.
    return false;
}

void ConsentController::BotonLink1Tocado() {
    AbrirEnlace("BotonLink1");
}

void ConsentController::BotonLink2Tocado() {
    AbrirEnlace("BotonLink2");
}

void ConsentController::BotonLink3Tocado() {
    AbrirEnlace("BotonLink3");
}

void ConsentController::BotonLink4Tocado() {
    AbrirEnlace("BotonLink4");
}

// The name serves only the pointer check; the four links open the same page.
void ConsentController::AbrirEnlace(std::string_view boton) {
    // A click, as YES and NO take it: a release slid off the link opens nothing.
    if (!PunteroSobre(boton)) return;
    auto* opener = world().services().Get<engine::UrlOpener>();
    if (!opener) {
        engine::DebugLog("No URL opener: the privacy page not opened");
        return;
    }
    if (const auto url = opener->LocalPage(kPaginaPrivacidad)) {
        opener->OpenURL(*url);
    } else {
        engine::DebugLog("The privacy page was not shipped with the game: nothing to open");
    }
}

}  // namespace game
