/*
 * Builds a sounding object in one call, setting clip, volume and pitch before Play so that the
 * source starts with them and not with its defaults.
 */
#include "engine/audio/OneShotAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace engine {

AudioSource& PlayOneShotObject(World& world, const std::string& clipName, float volume, float pitch,
                               const std::string& objectName) {
    GameObject& object = world.CreateObject(objectName);
    auto& source = object.AddComponent<AudioSource>();
    source.SetClip(clipName);
    source.SetVolume(volume);
    source.SetPitch(pitch);
    source.Play();
    return source;
}

}  // namespace engine
