#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays through OpenAL Soft on the default output device: one AL source per voice (sources
// are pooled), one AL buffer per clip, uploaded on first play and cached by clip Uid.
// A voice of a clip that is still being made on another thread waits, silent, and starts
// in the Update after its samples are there, so a frame never stalls on a sound.
// The device and its mixing context (about 9 MB of voices in OpenAL Soft, and a mixer
// thread) open when the first voice starts, so a start costs nothing until something is
// heard; a machine without a device says so then, once, and plays nothing from then on.
class OpenALBackend final : public AudioBackend {
  public:
    // What the device reports for a voice; for tests and diagnostics.
    enum class SourceState { Initial, Playing, Paused, Stopped };
    struct SourceInfo {
        SourceState state = SourceState::Initial;
        float gain = 0.0f;
        float pitch = 0.0f;
        bool looping = false;
    };

    // Opens nothing yet (see above); never null.
    static std::unique_ptr<OpenALBackend> Open();
    ~OpenALBackend() override;
    OpenALBackend(const OpenALBackend&) = delete;
    OpenALBackend& operator=(const OpenALBackend&) = delete;

    std::string_view Name() const override { return "openal"; }
    bool Start(VoiceId id, const AudioClip& clip, const VoiceParams& params) override;
    void Stop(VoiceId id) override;
    void Apply(VoiceId id, const VoiceParams& params) override;
    void SetListenerVolume(float volume) override;
    void SetPaused(bool paused) override;
    void Update(double realDt) override;
    double Position(VoiceId id) const override;
    bool Finished(VoiceId id) const override;
    void ReleaseClip(const AudioClip& clip) override;

    std::optional<SourceInfo> Inspect(VoiceId id) const;
    float ListenerGain() const;
    std::size_t CachedBuffers() const { return buffers_.size(); }
    // Whether the device and its mixing context are open (since a first voice).
    bool Mixing() const { return context_ != nullptr; }

  private:
    // The device and context are held untyped so that no OpenAL header leaks out of here.
    OpenALBackend() = default;
    // Opens the device and makes the context on first use; false (logged once) when either
    // cannot be had.
    bool StartMixing();
    void MakeCurrent() const;
    // 0 when the clip cannot be uploaded.
    unsigned BufferFor(const AudioClip& clip);
    unsigned SourceOf(VoiceId id) const;
    bool StartNow(VoiceId id, const AudioClip& clip, const VoiceParams& params);

    struct Waiting {
        AudioClip clip;  // a copy: it shares the samples being made
        VoiceParams params;
    };

    void* device_ = nullptr;
    void* context_ = nullptr;
    bool mixingFailed_ = false;
    float listenerGain_ = 1.0f;  // kept for the context that comes later
    std::unordered_map<std::uint64_t, unsigned> buffers_;
    std::unordered_map<VoiceId, unsigned> sources_;
    std::unordered_map<VoiceId, Waiting> waiting_;
    std::vector<unsigned> freeSources_;
    bool paused_ = false;
};

}  // namespace engine
