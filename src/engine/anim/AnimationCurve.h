#pragma once

#include <vector>

namespace engine {

// How a curve goes from one key to the next.
enum class Interpolation {
    Linear,
    Step,    // holds the key's value until the next key
    Smooth,  // eases in and out (smoothstep)
};

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    Interpolation interpolation = Interpolation::Linear;  // towards the next key
};

// Keyed values over time. Before the first key the curve holds the first value and from the
// last key on the last value, exactly as keyed.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Keys are sorted by time; keys at the same time keep their order.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    float Evaluate(float time) const;
    bool empty() const { return keys_.empty(); }
    const std::vector<Keyframe>& keys() const { return keys_; }
    float LastTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }
    float LastValue() const { return keys_.empty() ? 0.0f : keys_.back().value; }

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
