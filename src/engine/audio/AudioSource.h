#pragma once

#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioSystem;
class SoundBank;

// A sound on an object: one clip, played as one voice of the world's AudioSystem. The clip is
// named and looked up in the world's SoundBank when played, or given directly as a clip the
// caller keeps alive. The voice ends when the object is deactivated, the source disabled or
// the object destroyed; a source on an object kept through scene loads plays on undisturbed.
class AudioSource : public Component {
  public:
    static constexpr const char* kTypeName = "AudioSource";
    static void Register();

    AudioSource() = default;
    ~AudioSource() override;

    // The clip's name; empty when the source has none.
    const std::string& clip() const { return clipName_; }
    // A different clip stops what is playing; the new one sounds from the next Play.
    void SetClip(std::string name);
    // The clip must outlive its use here; null clears the clip.
    void SetClip(const AudioClip* clip);

    float volume() const { return volume_; }
    // Clamped to [0, 1]; a playing voice follows at once.
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    // Clamped to the audio system's range; a playing voice follows at once.
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    // Plays each time the source becomes active and enabled.
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }
    // A muted source goes on playing at volume 0.
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    // Starts the clip from its beginning, cutting off the sound it was playing. Does nothing
    // (with a debug log line) while the source is not active and enabled, or without a clip.
    void Play();
    void Stop();
    // True while its voice has not ended; a voice held by the global pause still plays.
    bool isPlaying() const;
    // Seconds into the clip of the playing voice; 0 when nothing plays.
    double playbackTime() const;
    // The voice of the last Play, for inspection; kNoVoice before any.
    VoiceId voice() const { return voice_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    AudioSystem* audio() const;
    const AudioClip* ResolveClip();
    float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }
    void Warn(const std::string& problem);

    std::string clipName_;
    const AudioClip* directClip_ = nullptr;  // set by SetClip(const AudioClip*)
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = false;
    bool mute_ = false;
    VoiceId voice_ = kNoVoice;
    bool warned_ = false;  // one log line per source is enough
};

}  // namespace engine
