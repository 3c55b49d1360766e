/*
 * Forwards to AudioSource::Register, which lists the content fields and methods.
 */
#include "engine/audio/AudioRegistration.h"

#include "engine/audio/AudioSource.h"

namespace engine {

void RegisterAudioComponents() {
    AudioSource::Register();
}

}  // namespace engine
