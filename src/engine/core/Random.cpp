#include "engine/core/Random.h"

namespace engine {

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(engine_);
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // Map 2^24 evenly spaced steps onto [min, max] so that max itself can come up.
    constexpr std::uint32_t kSteps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> dist(0, kSteps);
    float t = static_cast<float>(dist(engine_)) / static_cast<float>(kSteps);
    return min + (max - min) * t;
}

}  // namespace engine
