/*
 * Keeps each live voice in one of two maps: waiting_ while its clip's samples are being made,
 * sources_ once it holds an OpenAL source. Start fills either, Update moves voices from the first
 * to the second through StartNow, and Stop takes them out of both. A source exists only after
 * StartMixing has made the context, so methods that find none return without touching OpenAL, and
 * the others call MakeCurrent first because AL calls act on the current context. An ended voice
 * keeps its source until Stop returns it to the pool.
 */
#include "engine/audio/OpenALBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"

namespace engine {

namespace {

ALCdevice* Dev(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* Ctx(void* p) {
    return static_cast<ALCcontext*>(p);
}

// While the device is looked for, the sound libraries under OpenAL (ALSA above all) print a
// screenful of errors to the terminal on a machine without a sound card; the game says it in
// one line of its log instead. Standard error is sent to /dev/null for that call only and
// then given back, whatever the call does (what another thread writes there meanwhile is lost;
// the log file keeps it).
class StandardErrorMuted {
  public:
    StandardErrorMuted() {
        // Text already buffered must go out before the descriptor changes, or it would be lost in
        // /dev/null.
        std::fflush(stderr);
        saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Redirects only when the old descriptor was saved, since otherwise there would be no way
        // back.
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~StandardErrorMuted() {
        if (saved_ < 0) return;
        // Flushed while still muted, so that what was buffered meanwhile does not reach the
        // terminal after the restore.
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    // A copy would restore and close the same saved descriptor a second time.
    StandardErrorMuted(const StandardErrorMuted&) = delete;
    StandardErrorMuted& operator=(const StandardErrorMuted&) = delete;

  private:
    int saved_ = -1;
};

int StateOf(ALuint source) {
    // Preset because a failed query leaves the variable untouched; such a source then reads as
    // ended.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

}  // namespace

std::unique_ptr<OpenALBackend> OpenALBackend::Open() {
    // The constructor is private, out of reach of std::make_unique.
    return std::unique_ptr<OpenALBackend>(new OpenALBackend());
}

bool OpenALBackend::StartMixing() {
    if (context_) return true;
    // A failure is remembered, so the device is not searched for again with each sound.
    if (mixingFailed_) return false;
    if (!device_) {
        // Lives only to the end of this block, so standard error is back before the notice below
        // is logged.
        const StandardErrorMuted quiet;
        device_ = alcOpenDevice(nullptr);
    }
    if (!device_) {
        mixingFailed_ = true;
        Log::Instance().Notice("audio: no sound device could be opened, sound is silent");
        return false;
    }
    ALCcontext* context = alcCreateContext(Dev(device_), nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        // Only the context goes here; the device stays in device_ until the destructor closes it.
        if (context) alcDestroyContext(context);
        mixingFailed_ = true;
        DebugLog("audio: the sound device cannot mix, sound is silent");
        return false;
    }
    context_ = context;
    alGetError();
    // A volume set before the first voice, say 0.5, was only stored; it takes effect here.
    alListenerf(AL_GAIN, listenerGain_);
    DebugLog("audio: the first sound starts the mixer");
    return true;
}

OpenALBackend::~OpenALBackend() {
    // Without a context there are no sources or buffers, at most a device whose context could not
    // be made.
    if (!context_) {
        if (device_) alcCloseDevice(Dev(device_));
        return;
    }
    MakeCurrent();
    // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
    // source.
    for (auto& [id, source] : sources_) {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    for (ALuint source : freeSources_)
        alDeleteSources(1, &source);
    for (auto& [uid, buffer] : buffers_)
        alDeleteBuffers(1, &buffer);
    // A context must not be current when it is destroyed, and the device closes only after its
    // context.
    if (alcGetCurrentContext() == Ctx(context_)) alcMakeContextCurrent(nullptr);
    alcDestroyContext(Ctx(context_));
    alcCloseDevice(Dev(device_));
}

void OpenALBackend::MakeCurrent() const {
    // Only one context is current per process; keep ours current even if someone else
    // opened another in between.
    if (alcGetCurrentContext() != Ctx(context_)) alcMakeContextCurrent(Ctx(context_));
}

unsigned OpenALBackend::BufferFor(const AudioClip& clip) {
    if (auto it = buffers_.find(clip.Uid()); it != buffers_.end()) return it->second;
    const AudioClip::Pcm& pcm = clip.Samples();
    // The byte count has to fit the int-sized ALsizei: INT_MAX / 2 is 1073741823 samples, or
    // 2147483646 bytes, just under the limit.
    if (pcm.empty() || pcm.size() > static_cast<std::size_t>(INT_MAX / 2)) return 0;
    // OpenAL holds an error until it is read, so an older one is cleared here lest it be blamed on
    // the next call.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip.SampleRate());
    if (alGetError() != AL_NO_ERROR) {
        // Nothing is cached after a failed upload, so the next play of the clip tries again.
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_.emplace(clip.Uid(), buffer);
    return buffer;
}

// Gives 0 for a voice that is waiting, stopped or unknown; callers test for it before any AL call.
unsigned OpenALBackend::SourceOf(VoiceId id) const {
    auto it = sources_.find(id);
    return it == sources_.end() ? 0 : it->second;
}

bool OpenALBackend::Start(VoiceId id, const AudioClip& clip, const VoiceParams& params) {
    // A device known not to play makes no more sounds for nothing.
    if (mixingFailed_) return false;
    // Returning true here means accepted, not sounding: if the device then fails in Update, the
    // voice shows as finished.
    if (!clip.Ready() && clip.Request()) {
        waiting_.insert_or_assign(id, Waiting{clip, params});
        return true;
    }
    return StartNow(id, clip, params);
}

// The id must be new to sources_, since the entry written here replaces an older one without
// freeing its source.
bool OpenALBackend::StartNow(VoiceId id, const AudioClip& clip, const VoiceParams& params) {
    if (!StartMixing()) return false;
    MakeCurrent();
    const ALuint buffer = BufferFor(clip);
    if (buffer == 0) return false;
    ALuint source = 0;
    if (!freeSources_.empty()) {
        source = freeSources_.back();
        freeSources_.pop_back();
    } else {
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return false;
        // Flat 2D sound: at the listener, no distance attenuation.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // Stored before Apply, which finds the source by its id.
    sources_[id] = source;
    Apply(id, params);
    if (!paused_) alSourcePlay(source);
    return true;
}

void OpenALBackend::Stop(VoiceId id) {
    // Without this, a voice stopped while waiting would still start in a later Update.
    waiting_.erase(id);
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    MakeCurrent();
    const ALuint source = it->second;
    alSourceStop(source);
    // Detaching the buffer lets ReleaseClip delete it while the source sits in the pool.
    alSourcei(source, AL_BUFFER, 0);
    sources_.erase(it);
    freeSources_.push_back(source);
}

void OpenALBackend::Apply(VoiceId id, const VoiceParams& params) {
    // Changes made while waiting are kept for StartNow to apply.
    if (auto it = waiting_.find(id); it != waiting_.end()) it->second.params = params;
    const ALuint source = SourceOf(id);
    if (source == 0) return;
    MakeCurrent();
    alSourcef(source, AL_GAIN, params.volume);
    alSourcef(source, AL_PITCH, params.pitch);
    alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
}

void OpenALBackend::SetListenerVolume(float volume) {
    listenerGain_ = volume;
    if (!context_) return;
    MakeCurrent();
    alListenerf(AL_GAIN, volume);
}

void OpenALBackend::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (sources_.empty()) return;
    MakeCurrent();
    for (auto& [id, source] : sources_) {
        const int state = StateOf(source);
        if (paused && state == AL_PLAYING) {
            alSourcePause(source);
        } else if (!paused && (state == AL_PAUSED || state == AL_INITIAL)) {
            // Initial: started during the pause, so it has not begun yet.
            alSourcePlay(source);
        }
    }
}

void OpenALBackend::Update(double) {
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (!it->second.clip.Ready()) {
            ++it;
            continue;
        }
        // Taken out before the erase, which destroys the entry and moves the iterator on.
        const Waiting waiting = std::move(it->second);
        const VoiceId id = it->first;
        it = waiting_.erase(it);
        // A device with no room left drops the voice, which then reads as finished.
        StartNow(id, waiting.clip, waiting.params);
    }
}

// Measured in the clip's own time: at pitch 2, one real second moves it by two. A waiting voice is
// at 0.
double OpenALBackend::Position(VoiceId id) const {
    const ALuint source = SourceOf(id);
    if (source == 0) return 0.0;
    MakeCurrent();
    ALfloat seconds = 0.0f;
    alGetSourcef(source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

bool OpenALBackend::Finished(VoiceId id) const {
    // Checked first, because a waiting voice has no source and would otherwise read as finished.
    if (waiting_.contains(id)) return false;
    const ALuint source = SourceOf(id);
    if (source == 0) return true;
    MakeCurrent();
    return StateOf(source) == AL_STOPPED;
}

// The clip's voices must be stopped beforehand, as a buffer in use cannot be deleted. A later play
// uploads the samples again.
void OpenALBackend::ReleaseClip(const AudioClip& clip) {
    auto it = buffers_.find(clip.Uid());
    if (it == buffers_.end()) return;
    MakeCurrent();
    alDeleteBuffers(1, &it->second);
    buffers_.erase(it);
}

std::optional<OpenALBackend::SourceInfo> OpenALBackend::Inspect(VoiceId id) const {
    // No source to ask yet, so the stored settings are reported.
    if (auto it = waiting_.find(id); it != waiting_.end()) {
        return SourceInfo{SourceState::Initial, it->second.params.volume, it->second.params.pitch,
                          it->second.params.loop};
    }
    const ALuint source = SourceOf(id);
    if (source == 0) return std::nullopt;
    MakeCurrent();
    SourceInfo info;
    switch (StateOf(source)) {
        case AL_INITIAL:
            info.state = SourceState::Initial;
            break;
        case AL_PLAYING:
            info.state = SourceState::Playing;
            break;
        case AL_PAUSED:
            info.state = SourceState::Paused;
            break;
        default:
            info.state = SourceState::Stopped;
            break;
    }
    alGetSourcef(source, AL_GAIN, &info.gain);
    alGetSourcef(source, AL_PITCH, &info.pitch);
    ALint looping = AL_FALSE;
    alGetSourcei(source, AL_LOOPING, &looping);
    info.looping = looping == AL_TRUE;
    return info;
}

float OpenALBackend::ListenerGain() const {
    if (!context_) return listenerGain_;
    MakeCurrent();
    ALfloat gain = 0.0f;
    alGetListenerf(AL_GAIN, &gain);
    return gain;
}

}  // namespace engine
