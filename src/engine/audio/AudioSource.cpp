/*
 * Ties a component to at most one voice of the world's AudioSystem. Content fields go through the
 * same setters as code does, so loaded values are clamped alike. Play() resolves the clip, ends
 * the previous voice and keeps the new id in voice_; the setters pass changes on to that voice,
 * and Stop() ends it. The audio system and the sound bank are looked up at each use, so the source
 * copes with either being absent.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/content/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

void ReadClipName(AudioSource& source, const Json& j, LoadContext& ctx) {
    std::string name;
    FieldCodec<std::string>::Read(name, j, ctx);
    // An empty name is accepted and leaves the source without a clip.
    if (!name.empty()) {
        if (!SoundBank::IsPlainName(name)) {
            ctx.Fail("a clip name has only letters, digits, '_' and '-'");
        }
        // Where the world has its bank, a misspelt clip is caught here rather than heard
        // as silence; the bank only names the clip here, its samples come when it plays.
        if (auto* bank = ctx.world().services().Get<SoundBank>(); bank && !bank->Get(name)) {
            ctx.Fail("no sound named \"" + name + "\"");
        }
    }
    source.SetClip(std::move(name));
}

// Reads into a local, so that the value reaches the field through its setter, which may clamp it
// or update a playing voice.
template <typename V>
V ReadValue(const Json& j, LoadContext& ctx) {
    V v{};
    FieldCodec<V>::Read(v, j, ctx);
    return v;
}

}  // namespace

void AudioSource::Register() {
    Registry::Instance()
        .Type<AudioSource>(kTypeName)
        .Custom("clip", ReadClipName, [](const AudioSource& s) { return Json(s.clip()); })
        .Custom(
            "volume",
            [](AudioSource& s, const Json& j, LoadContext& ctx) {
                s.SetVolume(ReadValue<float>(j, ctx));
            },
            [](const AudioSource& s) { return Json(s.volume()); })
        .Custom(
            "pitch",
            [](AudioSource& s, const Json& j, LoadContext& ctx) {
                s.SetPitch(ReadValue<float>(j, ctx));
            },
            [](const AudioSource& s) { return Json(s.pitch()); })
        .Custom(
            "loop",
            [](AudioSource& s, const Json& j, LoadContext& ctx) {
                s.SetLoop(ReadValue<bool>(j, ctx));
            },
            [](const AudioSource& s) { return Json(s.loop()); })
        .Custom(
            "playOnAwake",
            [](AudioSource& s, const Json& j, LoadContext& ctx) {
                s.SetPlayOnAwake(ReadValue<bool>(j, ctx));
            },
            [](const AudioSource& s) { return Json(s.playOnAwake()); })
        .Custom(
            "mute",
            [](AudioSource& s, const Json& j, LoadContext& ctx) {
                s.SetMute(ReadValue<bool>(j, ctx));
            },
            [](const AudioSource& s) { return Json(s.mute()); })
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

AudioSource::~AudioSource() {
    // Normally OnDisable has stopped it already; this covers a source that never got there.
    if (voice_ != kNoVoice) {
        if (AudioSystem* a = audio()) a->Stop(voice_);
    }
}

AudioSystem* AudioSource::audio() const {
    return world().services().Get<AudioSystem>();
}

// Logs only the first problem; changing the clip clears warned_, so the new clip can have one line
// of its own.
void AudioSource::Warn(const std::string& problem) {
    if (warned_) return;
    warned_ = true;
    DebugLog("audio: source on \"" + gameObject().name() + "\": " + problem);
}

void AudioSource::SetClip(std::string name) {
    // Setting the same name again must not cut off the sound. While a direct clip is set,
    // clipName_ holds that clip's own name, so a match proves nothing and the change goes ahead.
    if (!directClip_ && name == clipName_) return;
    Stop();
    directClip_ = nullptr;
    clipName_ = std::move(name);
    warned_ = false;
}

void AudioSource::SetClip(const AudioClip* clip) {
    // Null is let through even when no direct clip is set, because it must also clear a clip
    // chosen by name.
    if (clip && clip == directClip_) return;
    // The voice ends before the pointer is replaced, so it does not go on using a clip the caller
    // may free afterwards.
    Stop();
    directClip_ = clip;
    clipName_ = clip ? clip->Name() : std::string();
    warned_ = false;
}

void AudioSource::SetVolume(float volume) {
    // Kept even when nothing plays, as the next Play() passes it on.
    volume_ = AudioSystem::ClampVolume(volume);
    if (voice_ == kNoVoice) return;
    if (AudioSystem* a = audio()) a->SetVolume(voice_, EffectiveVolume());
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = AudioSystem::ClampPitch(pitch);
    if (voice_ == kNoVoice) return;
    if (AudioSystem* a = audio()) a->SetPitch(voice_, pitch_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (voice_ == kNoVoice) return;
    if (AudioSystem* a = audio()) a->SetLoop(voice_, loop_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (voice_ == kNoVoice) return;
    // volume_ itself is untouched, so unmuting restores it: at volume 0.6, muting sends 0 and
    // unmuting sends 0.6 again.
    if (AudioSystem* a = audio()) a->SetVolume(voice_, EffectiveVolume());
}

const AudioClip* AudioSource::ResolveClip() {
    // A direct clip needs no bank, so it works in a world without one.
    if (directClip_) return directClip_;
    if (clipName_.empty()) return nullptr;
    SoundBank* bank = world().services().Get<SoundBank>();
    if (!bank) {
        Warn("the world has no sound bank");
        return nullptr;
    }
    const AudioClip* clip = bank->Get(clipName_);
    if (!clip) Warn("no sound named \"" + clipName_ + "\"");
    return clip;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Warn("Play on a source that is not active and enabled");
        return;
    }
    AudioSystem* a = audio();
    if (!a) {
        Warn("the world has no audio system");
        return;
    }
    const AudioClip* clip = ResolveClip();
    if (!clip) return;
    // The old voice is stopped only once there is a clip to replace it.
    if (voice_ != kNoVoice) a->Stop(voice_);
    voice_ = a->Play(*clip, EffectiveVolume(), pitch_, loop_);
}

void AudioSource::Stop() {
    if (voice_ == kNoVoice) return;
    if (AudioSystem* a = audio()) a->Stop(voice_);
    // Clearing the id makes a second Stop() do nothing and keeps later setters from addressing an
    // ended voice.
    voice_ = kNoVoice;
}

// voice_ keeps its id after a sound runs out by itself, so the audio system has to be asked
// whether it still plays.
bool AudioSource::isPlaying() const {
    if (voice_ == kNoVoice) return false;
    const AudioSystem* a = audio();
    return a && a->IsPlaying(voice_);
}

double AudioSource::playbackTime() const {
    if (voice_ == kNoVoice) return 0.0;
    const AudioSystem* a = audio();
    if (!a) return 0.0;
    auto info = a->Voice(voice_);
    return info && info->playing ? info->position : 0.0;
}

void AudioSource::OnEnable() {
    // Play() checks isActiveAndEnabled(), so this relies on that already being true when OnEnable
    // runs.
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // Does nothing if OnDisable has already stopped the voice and cleared its id.
    Stop();
}

}  // namespace engine
