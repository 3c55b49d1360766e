#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {

// What a voice is doing, as reported to tests and debug views.
struct VoiceInfo {
    VoiceId id = kNoVoice;
    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    double position = 0.0;  // seconds into the clip
    bool playing = false;   // started and not yet ended or stopped
    bool held = false;      // kept at its position by the global pause
};

// The sound of the engine: voices that play clips, one listener volume over all of them and
// one global pause. Values are clamped here so every backend sees the same, sane settings.
class AudioSystem {
  public:
    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 4.0f;
    static constexpr std::size_t kMaxVoices = 64;

    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // For headless runs and tests: no device is touched.
    static std::unique_ptr<AudioSystem> CreateSilent();
    // For window runs: OpenAL, whose device opens with the first voice (a machine without
    // one logs it then and plays nothing).
    static std::unique_ptr<AudioSystem> CreateDefault();
    // As CreateDefault with another way of opening the device; for tests of the fallback.
    static std::unique_ptr<AudioSystem> CreateWithFallback(
        const std::function<std::unique_ptr<AudioBackend>()>& openDevice);

    // Starts the clip from its beginning as a new voice. Returns kNoVoice for an empty clip
    // or when every voice is in use. A voice started during the global pause starts held.
    VoiceId Play(const AudioClip& clip, float volume = 1.0f, float pitch = 1.0f, bool loop = false);
    void Stop(VoiceId id);
    void StopAll();
    // True from Play until the voice is stopped or a non-looping voice reaches its end;
    // a voice held by the global pause is still playing.
    bool IsPlaying(VoiceId id) const;
    // Volume is clamped to [0, 1] and pitch to [kMinPitch, kMaxPitch]; NaN gives 0 volume
    // and pitch 1. Unknown or ended ids are ignored.
    void SetVolume(VoiceId id, float volume);
    void SetPitch(VoiceId id, float pitch);
    void SetLoop(VoiceId id, bool loop);
    std::optional<VoiceInfo> Voice(VoiceId id) const;

    // Scales every voice; clamped to [0, 1].
    void SetListenerVolume(float volume);
    float ListenerVolume() const { return listenerVolume_; }
    // The global pause: every voice holds its position and resumes from there.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

    // Once per frame with the real (unscaled) frame time; reclaims voices that have ended.
    void Update(double realDt);
    // Voices not yet reclaimed, oldest first.
    std::vector<VoiceInfo> ActiveVoices() const;

    // Stops the clip's voices and frees what the backend cached for it; call before a clip
    // that was played is destroyed if many such clips come and go.
    void ReleaseClip(const AudioClip& clip);

    std::string_view BackendName() const { return backend_->Name(); }
    AudioBackend& Backend() { return *backend_; }

    static float ClampVolume(float volume);
    static float ClampPitch(float pitch);

  private:
    struct VoiceEntry {
        std::string clip;
        std::uint64_t clipUid = 0;
        VoiceParams params;
    };

    VoiceInfo Describe(VoiceId id, const VoiceEntry& voice) const;

    std::unique_ptr<AudioBackend> backend_;
    std::map<VoiceId, VoiceEntry> voices_;  // ordered by id, so by start
    VoiceId nextId_ = 1;
    float listenerVolume_ = 1.0f;
    bool paused_ = false;
    bool loggedFull_ = false;
};

}  // namespace engine
