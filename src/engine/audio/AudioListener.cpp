/*
 * Each call looks up the world's AudioSystem afresh and forwards to it. Nothing is stored here, so
 * a volume or pause set before the world has that service is lost rather than applied later.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

void AudioListener::SetVolume(World& world, float volume) {
    if (auto* audio = world.services().Get<AudioSystem>()) audio->SetListenerVolume(volume);
}

float AudioListener::Volume(const World& world) {
    const auto* audio = world.services().Get<AudioSystem>();
    return audio ? audio->ListenerVolume() : 1.0f;
}

void AudioListener::SetPaused(World& world, bool paused) {
    if (auto* audio = world.services().Get<AudioSystem>()) audio->SetPaused(paused);
}

bool AudioListener::Paused(const World& world) {
    const auto* audio = world.services().Get<AudioSystem>();
    return audio && audio->Paused();
}

}  // namespace engine
