#include "engine/anim/AnimationClip.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// A frame that jumps over more passes of a short looping clip fires only the last ones.
constexpr long long kMaxPassesPerStep = 64;
}  // namespace

void AnimationClip::FindTargets(GameObject& root, std::vector<GameObject*>& targets) const {
    targets.clear();
    for (const AnimationTrack& track : tracks)
        targets.push_back(track.path.empty() ? &root : root.FindChild(track.path));
}

void AnimationClip::Sample(GameObject& root, double time) const {
    std::vector<GameObject*> targets;
    FindTargets(root, targets);
    Sample(time, targets);
}

void AnimationClip::Sample(double time, const std::vector<GameObject*>& targets) const {
    const bool atEnd = !loop && time >= duration;
    double local = time;
    // A looping clip played backwards wraps round below 0 as it does above its length.
    if (loop && duration > 0.0f) {
        local = std::fmod(time, double(duration));
        if (local < 0.0) local += duration;
    }
    for (std::size_t i = 0; i < tracks.size() && i < targets.size(); ++i) {
        const AnimationTrack& track = tracks[i];
        GameObject* target = targets[i];
        if (!target || target->destroyed()) continue;
        const float value =
            atEnd ? track.curve.LastValue() : track.curve.Evaluate(static_cast<float>(local));
        ApplyAnimatedProperty(*target, track.property, value);
    }
}

void AnimationClip::ForEachEventPassed(
    double from, double to, bool includeFrom,
    const std::function<bool(const AnimationEvent&)>& fire) const {
    if (events.empty() || to < from) return;
    auto passed = [&](double t) { return (t > from || (includeFrom && t == from)) && t <= to; };
    if (!loop || duration <= 0.0f) {
        // A clip played once passes each event once; a clip without length, all of them at
        // its start.
        if (duration <= 0.0f && !includeFrom) return;
        for (const AnimationEvent& e : events) {
            if ((duration <= 0.0f || passed(e.time)) && !fire(e)) return;
        }
        return;
    }
    const double d = duration;
    long long first = static_cast<long long>(std::floor(from / d));
    const long long last = static_cast<long long>(std::floor(to / d));
    if (last - first > kMaxPassesPerStep) first = last - kMaxPassesPerStep;
    for (long long pass = first; pass <= last; ++pass) {
        for (const AnimationEvent& e : events) {
            const double t = double(pass) * d + e.time;
            if (passed(t) && !fire(e)) return;
        }
    }
}

}  // namespace engine
