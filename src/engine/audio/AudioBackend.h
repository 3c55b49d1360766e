#pragma once

#include <cstdint>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// Handle of one playing sound. Ids are never reused within a run; 0 is "no voice".
using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

// The settings of a voice after the audio system has clamped them.
struct VoiceParams {
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
};

// What actually makes (or pretends to make) the sound. The audio system owns the voice table
// and validates every value; a backend only mirrors it onto its device and reports where
// each voice is and whether it has run out.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual std::string_view Name() const = 0;
    // Starts `id` at the beginning of `clip`; under the global pause it starts held.
    // False when the backend has no room for another voice.
    virtual bool Start(VoiceId id, const AudioClip& clip, const VoiceParams& params) = 0;
    // Stops and forgets the voice; unknown ids are ignored.
    virtual void Stop(VoiceId id) = 0;
    virtual void Apply(VoiceId id, const VoiceParams& params) = 0;
    virtual void SetListenerVolume(float volume) = 0;
    // Holds (true) or releases (false) every voice at its current position.
    virtual void SetPaused(bool paused) = 0;
    virtual void Update(double realDt) = 0;
    // Seconds into the clip (clip time, not scaled by pitch).
    virtual double Position(VoiceId id) const = 0;
    // True once a non-looping voice has played to its end (or the device dropped it).
    virtual bool Finished(VoiceId id) const = 0;
    // Frees whatever the backend derived from the clip; no voice of it is playing.
    virtual void ReleaseClip(const AudioClip& clip) = 0;
};

}  // namespace engine
