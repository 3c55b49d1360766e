/*
 * Turns sorted keyframes into a value at a given time: outside the keys it holds the end values,
 * between two keys it blends as the earlier key asks.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // The negated test also catches a NaN time, which would compare false with each key in the
    // search below and make it return end().
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The last key at or before `time`; the one after it is later (time < last key).
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    float f = (time - a.time) / span;
    switch (a.interpolation) {
        case Interpolation::Step:
            return a.value;
        case Interpolation::Smooth:
            // Smoothstep: f = 0.25 becomes 0.0625 * 2.5 = 0.15625, while 0, 0.5 and 1 stay as they
            // are.
            f = f * f * (3.0f - 2.0f * f);
            break;
        case Interpolation::Linear:
            break;
    }
    return a.value + (b.value - a.value) * f;
}

}  // namespace engine
