/*
 * Switches the game between English and Spanish and shows the matching flag. Start reads the
 * stored language and sets the picture; a press runs CambiarIdioma, which flips "idioma" and
 * passes the new value to the flag, the preferences and the game. The field is the shared state,
 * so it has to be flipped before the other steps read it.
 */
#include "game/frontend/screens/options/BotonOpcionesCambiarIdiomaController.h"

#include "engine/platform/Preferences.h"
#include "engine/ui/Image.h"
#include "game/frontend/IdiomaJuego.h"
#include "game/state/PreferenceKeys.h"

namespace game {

BotonOpcionesCambiarIdiomaController::BotonOpcionesCambiarIdiomaController()
    : TouchButton("BotonCambiarIdioma",
                  {.sound = TouchButtonForm::Sound::Always, .setsPressedFlag = false}) {}

void BotonOpcionesCambiarIdiomaController::Register() {
    using C = BotonOpcionesCambiarIdiomaController;
    RegisterTouchButton<C>("BotonOpcionesCambiarIdiomaController", "TocandoBotonCambiarIdioma",
                           "BotonCambiarIdiomaTocado")
        .Field<std::string>("imagenIdiomaENG", &C::imagenIdiomaENG)
        .Field<std::string>("imagenIdiomaESP", &C::imagenIdiomaESP)
        .Field<int>("idioma", &C::idioma);
}

void BotonOpcionesCambiarIdiomaController::Start() {
    TouchButton::Start();
    engine::GameObject* marco = gameObject().child(0);
    engine::GameObject* bandera = marco ? marco->child(0) : nullptr;
    bandera_ = bandera ? bandera->GetComponent<engine::Image>() : nullptr;
    const auto* preferences = world().services().Get<engine::Preferences>();
    // Without a preferences service the language is 0. A value that is neither of the two
    // constants leaves the scene's picture in place.
    idioma = preferences ? GetPreference(*preferences, prefs::kIdioma) : 0;
    if (idioma == prefs::kIdiomaIngles) MostrarBandera(imagenIdiomaENG);
    if (idioma == prefs::kIdiomaEspanol) MostrarBandera(imagenIdiomaESP);
}

// Swaps the picture only if Start found the image at child 0 of child 0; otherwise the language
// can still change, without a flag to show it.
void BotonOpcionesCambiarIdiomaController::MostrarBandera(const std::string& imagen) {
    if (bandera_) bandera_->sprite = imagen;
}

void BotonOpcionesCambiarIdiomaController::Accion() {
    StartSequence(CambiarIdioma());
}

engine::Sequence BotonOpcionesCambiarIdiomaController::CambiarIdioma() {
    auto* preferences = world().services().Get<engine::Preferences>();
    // A value the game never writes is left as it is.
    if (idioma == prefs::kIdiomaIngles || idioma == prefs::kIdiomaEspanol) {
        // From English, idioma becomes Spanish here and the next line shows imagenIdiomaESP; from
        // Spanish it goes the other way. The flag stands for the language now in use, not the one
        // a press would bring.
        idioma = idioma == prefs::kIdiomaIngles ? prefs::kIdiomaEspanol : prefs::kIdiomaIngles;
        MostrarBandera(idioma == prefs::kIdiomaIngles ? imagenIdiomaENG : imagenIdiomaESP);
        if (preferences) SetPreference(*preferences, prefs::kIdioma, idioma);
        CambiarIdiomaJuego(world(), idioma);
    }
    // This co_await makes the function a coroutine; with no co_await, co_yield or co_return in its
    // body it would be a plain function that returns no Sequence.
    co_await engine::NextFrame();
}

}  // namespace game
