/*
 * Keeps a table of the voices in use and passes changes on to a backend, which does the actual
 * playing. Play clamps the settings, has the backend accept the voice and then records it; the
 * setters change the recorded settings and send the whole set again. Table and backend are linked
 * by the voice id alone, so an entry removed here goes together with a Stop there. Update should
 * run once a frame: it moves the backend on, then drops the voices reported as finished, which
 * frees their places.
 */
#include "engine/audio/AudioSystem.h"

#include <cmath>

#include "engine/audio/OpenALBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    // A null backend is replaced by the silent one, so the other methods can use backend_ without
    // a check.
    if (!backend_) backend_ = std::make_unique<SilentBackend>();
    backend_->SetListenerVolume(listenerVolume_);
    backend_->SetPaused(paused_);
}

AudioSystem::~AudioSystem() {
    StopAll();
}

std::unique_ptr<AudioSystem> AudioSystem::CreateSilent() {
    return std::make_unique<AudioSystem>(std::make_unique<SilentBackend>());
}

std::unique_ptr<AudioSystem> AudioSystem::CreateDefault() {
    return CreateWithFallback([] { return std::unique_ptr<AudioBackend>(OpenALBackend::Open()); });
}

std::unique_ptr<AudioSystem> AudioSystem::CreateWithFallback(
    const std::function<std::unique_ptr<AudioBackend>()>& openDevice) {
    // An empty function counts as a failed opening, since calling an empty std::function throws.
    std::unique_ptr<AudioBackend> backend = openDevice ? openDevice() : nullptr;
    if (!backend) {
        DebugLog("audio: no sound device could be opened, sound is silent");
        backend = std::make_unique<SilentBackend>();
    }
    return std::make_unique<AudioSystem>(std::move(backend));
}

float AudioSystem::ClampVolume(float volume) {
    // NaN compares false with both bounds, so it is settled before the clamp; 1.7 gives 1 and -0.2
    // gives 0.
    if (std::isnan(volume)) return 0.0f;
    return Clamp01(volume);
}

float AudioSystem::ClampPitch(float pitch) {
    if (std::isnan(pitch)) return 1.0f;
    return Clamp(pitch, kMinPitch, kMaxPitch);
}

VoiceId AudioSystem::Play(const AudioClip& clip, float volume, float pitch, bool loop) {
    if (clip.Empty()) return kNoVoice;
    // Voices that have ended still count towards the limit until Update or a stop removes them.
    if (voices_.size() >= kMaxVoices) {
        if (!loggedFull_) {
            DebugLog("audio: all voices in use, a sound was dropped");
            loggedFull_ = true;
        }
        return kNoVoice;
    }
    // The id is used up even if the backend refuses the voice, so a later voice does not share it.
    const VoiceId id = nextId_++;
    VoiceEntry voice{clip.Name(), clip.Uid(), {ClampVolume(volume), ClampPitch(pitch), loop}};
    if (!backend_->Start(id, clip, voice.params)) return kNoVoice;
    voices_.emplace(id, std::move(voice));
    return id;
}

void AudioSystem::Stop(VoiceId id) {
    if (voices_.erase(id) > 0) backend_->Stop(id);
}

void AudioSystem::StopAll() {
    for (const auto& [id, voice] : voices_)
        backend_->Stop(id);
    voices_.clear();
}

bool AudioSystem::IsPlaying(VoiceId id) const {
    // A voice that has ended stays in the table until the next Update, so being listed is not
    // enough.
    return voices_.contains(id) && !backend_->Finished(id);
}

void AudioSystem::SetVolume(VoiceId id, float volume) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    it->second.params.volume = ClampVolume(volume);
    backend_->Apply(id, it->second.params);
}

void AudioSystem::SetPitch(VoiceId id, float pitch) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    it->second.params.pitch = ClampPitch(pitch);
    backend_->Apply(id, it->second.params);
}

void AudioSystem::SetLoop(VoiceId id, bool loop) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    it->second.params.loop = loop;
    backend_->Apply(id, it->second.params);
}

VoiceInfo AudioSystem::Describe(VoiceId id, const VoiceEntry& voice) const {
    VoiceInfo info;
    info.id = id;
    info.clip = voice.clip;
    info.volume = voice.params.volume;
    info.pitch = voice.params.pitch;
    info.loop = voice.params.loop;
    info.position = backend_->Position(id);
    info.playing = !backend_->Finished(id);
    info.held = info.playing && paused_;
    return info;
}

std::optional<VoiceInfo> AudioSystem::Voice(VoiceId id) const {
    auto it = voices_.find(id);
    if (it == voices_.end()) return std::nullopt;
    return Describe(id, it->second);
}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = ClampVolume(volume);
    backend_->SetListenerVolume(listenerVolume_);
}

void AudioSystem::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    backend_->SetPaused(paused);
}

void AudioSystem::Update(double realDt) {
    // A NaN, infinite or negative time becomes 0 instead of skipping the call, because the OpenAL
    // backend starts its waiting voices here whatever the time.
    backend_->Update(std::isfinite(realDt) && realDt > 0.0 ? realDt : 0.0);
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (backend_->Finished(it->first)) {
            // An ended voice needs its Stop too: this is where the backend drops its entry and can
            // reuse the source.
            backend_->Stop(it->first);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    // Allows the message again once a place is free, so a long spell of full voices logs one line,
    // not one per dropped sound.
    if (voices_.size() < kMaxVoices) loggedFull_ = false;
}

std::vector<VoiceInfo> AudioSystem::ActiveVoices() const {
    std::vector<VoiceInfo> out;
    out.reserve(voices_.size());
    for (const auto& [id, voice] : voices_)
        out.push_back(Describe(id, voice));
    return out;
}

void AudioSystem::ReleaseClip(const AudioClip& clip) {
    // The voices must go before the backend's cached data, as OpenAL refuses to delete a buffer
    // that is still attached to a source.
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->second.clipUid == clip.Uid()) {
            backend_->Stop(it->first);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    backend_->ReleaseClip(clip);
}

}  // namespace engine
