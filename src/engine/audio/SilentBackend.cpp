/*
 * Imitates playback by arithmetic alone: Start records the clip's length, Update moves positions
 * on by time and pitch, and the queries read the result.
 */
#include "engine/audio/SilentBackend.h"

#include <cmath>

namespace engine {

bool SilentBackend::Start(VoiceId id, const AudioClip& clip, const VoiceParams& params) {
    voices_[id] = Voice{clip.Duration(), 0.0, 0.5 / clip.SampleRate(), params, false};
    return true;
}

void SilentBackend::Stop(VoiceId id) {
    voices_.erase(id);
}

void SilentBackend::Apply(VoiceId id, const VoiceParams& params) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    // A voice that ran out stays ended even if looping is switched on afterwards, as a
    // stopped device source would.
    it->second.params = params;
}

void SilentBackend::Update(double realDt) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // times.
    if (paused_ || !(realDt > 0.0)) return;
    for (auto& [id, v] : voices_) {
        if (v.finished) continue;
        v.position += realDt * v.params.pitch;
        if (v.position + v.slack < v.duration) continue;
        // The remainder carries the overshoot into the next round: 2.5 s in a 1 s clip becomes 0.5
        // s. A clip of zero length ends instead, as fmod by zero gives NaN.
        if (v.params.loop && v.duration > 0.0) {
            v.position = std::fmod(v.position, v.duration);
        } else {
            v.position = v.duration;
            v.finished = true;
        }
    }
}

double SilentBackend::Position(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? 0.0 : it->second.position;
}

bool SilentBackend::Finished(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() || it->second.finished;
}

}  // namespace engine
