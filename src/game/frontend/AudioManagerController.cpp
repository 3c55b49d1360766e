#include "game/frontend/AudioManagerController.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Registry.h"
#include "engine/platform/Preferences.h"
#include "game/state/PreferenceKeys.h"

namespace game {

void AudioManagerController::Register() {
    engine::Registry::Instance()
        .Type<AudioManagerController>("AudioManagerController")
        .Method("PausarMusica", &AudioManagerController::PausarMusica)
        .Method("RenaudarMusica", &AudioManagerController::RenaudarMusica);
}

void AudioManagerController::Awake() {
    // A copy brought by a later scene goes: the first one's music plays on undisturbed.
    ClaimInstance();
}

void AudioManagerController::OnDestroy() {
    ReleaseInstance();
}

void AudioManagerController::Start() {
    // A preference never written reads 0: sound on.
    const auto* preferences = world().services().Get<engine::Preferences>();
    const int musica = preferences ? GetPreference(*preferences, prefs::kMusicaActivada) : 0;
    // A value the game never writes starts no music.
    if (musica != prefs::kMusicaEncendida && musica != prefs::kMusicaApagada) return;
    // The music plays even when the sound is off, so switching it on is heard at once.
    engine::AudioListener::SetVolume(world(), musica == prefs::kMusicaEncendida ? 1.0f : 0.0f);
    if (auto* music = gameObject().GetComponent<engine::AudioSource>()) music->Play();
}

void AudioManagerController::PausarMusica() {
    engine::AudioListener::SetPaused(world(), true);
}

void AudioManagerController::RenaudarMusica() {
    engine::AudioListener::SetPaused(world(), false);
}

}  // namespace game
