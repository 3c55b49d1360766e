/*
 * Turns the global volume on and off and draws the button to match. Start keeps the scene's
 * colours and takes the stored choice; a press runs CambiarMusica, which flips musicaActivada,
 * redraws, sets the volume and stores the choice. Mostrar derives the look from the flag and the
 * kept colours, so the flag has to change before it is called. Start itself sets the flag and the
 * look but not the volume.
 */
#include "game/frontend/screens/options/BotonOpcionesMusicaController.h"

#include "engine/audio/AudioListener.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Image.h"
#include "game/state/PreferenceKeys.h"

namespace game {

namespace {
constexpr float kAlphaApagada = 0.5f;
}  // namespace

BotonOpcionesMusicaController::BotonOpcionesMusicaController()
    : TouchButton("BotonMusica",
                  {.sound = TouchButtonForm::Sound::Always, .setsPressedFlag = false}) {}

void BotonOpcionesMusicaController::Register() {
    using C = BotonOpcionesMusicaController;
    RegisterTouchButton<C>("BotonOpcionesMusicaController", "TocandoBotonMusica",
                           "BotonMusicaTocado")
        .Field<bool>("musicaActivada", &C::musicaActivada);
}

void BotonOpcionesMusicaController::Start() {
    TouchButton::Start();
    engine::GameObject* fondo = gameObject().child(0);
    imagenBoton = fondo ? fondo->GetComponent<engine::Image>() : nullptr;
    engine::GameObject* nota = fondo ? fondo->child(0) : nullptr;
    imagenNota = nota ? nota->GetComponent<engine::Image>() : nullptr;
    // The colours are kept before Mostrar changes anything, as it builds each new colour from
    // them.
    if (imagenBoton) _colorBoton = imagenBoton->color;
    if (imagenNota) _colorNota = imagenNota->color;
    const auto* preferences = world().services().Get<engine::Preferences>();
    const int musica = preferences ? GetPreference(*preferences, prefs::kMusicaActivada) : 0;
    // Another value keeps the scene's look; the field's default makes the first press "off".
    if (musica != prefs::kMusicaEncendida && musica != prefs::kMusicaApagada) return;
    musicaActivada = musica == prefs::kMusicaEncendida;
    Mostrar();
}

// Red, green and blue come from the scene, while the alpha is replaced: the button gets 1.0 when
// on and 0.5 when off, whatever alpha the scene gave it. The note stays at 1.0 in both states, so
// it stands out on the faded button.
void BotonOpcionesMusicaController::Mostrar() {
    if (imagenBoton) {
        engine::Color c = _colorBoton;
        c.a = musicaActivada ? 1.0f : kAlphaApagada;
        imagenBoton->color = c;
    }
    if (imagenNota) {
        engine::Color c = _colorNota;
        c.a = 1.0f;
        imagenNota->color = c;
    }
}

void BotonOpcionesMusicaController::Accion() {
    StartSequence(CambiarMusica());
}

engine::Sequence BotonOpcionesMusicaController::CambiarMusica() {
    // Flipped first, since the look, the volume and the stored value below are all worked out from
    // the new state: from on, the button goes to alpha 0.5, the volume to 0 and kMusicaApagada is
    // stored.
    musicaActivada = !musicaActivada;
    Mostrar();
    engine::AudioListener::SetVolume(world(), musicaActivada ? 1.0f : 0.0f);
    // Without a preferences service the switch still works, but the choice is not stored.
    if (auto* preferences = world().services().Get<engine::Preferences>())
        SetPreference(*preferences, prefs::kMusicaActivada,
                      musicaActivada ? prefs::kMusicaEncendida : prefs::kMusicaApagada);
    co_await engine::NextFrame();
}

}  // namespace game
