#pragma once

#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine {

// A backend without a device, for headless runs and tests: voices advance by real time
// times pitch in Update and end when they pass the end of their clip.
class SilentBackend final : public AudioBackend {
  public:
    std::string_view Name() const override { return "silent"; }
    bool Start(VoiceId id, const AudioClip& clip, const VoiceParams& params) override;
    void Stop(VoiceId id) override;
    void Apply(VoiceId id, const VoiceParams& params) override;
    void SetListenerVolume(float volume) override { listenerVolume_ = volume; }
    void SetPaused(bool paused) override { paused_ = paused; }
    void Update(double realDt) override;
    double Position(VoiceId id) const override;
    bool Finished(VoiceId id) const override;
    void ReleaseClip(const AudioClip&) override {}

    float ListenerVolume() const { return listenerVolume_; }

  private:
    struct Voice {
        double duration = 0.0;
        double position = 0.0;
        double slack = 0.0;  // half a sample: summed frame times never quite add up
        VoiceParams params;
        bool finished = false;
    };

    std::unordered_map<VoiceId, Voice> voices_;
    float listenerVolume_ = 1.0f;
    bool paused_ = false;
};

}  // namespace engine
