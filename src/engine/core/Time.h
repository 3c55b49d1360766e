#pragma once

#include <cstdint>

namespace engine {

// The clocks of one world, sampled once a frame. Game time is real time scaled by
// `timeScale`; physics advances game time in fixed steps.
struct Time {
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaxFrameStep = 0.1f;  // a windowed frame never steps more than this
    static constexpr double kHeadlessFrameStep = 1.0 / 60.0;

    float timeScale = 1.0f;
    double realTime = 0.0;           // unscaled seconds since the world began
    double gameTime = 0.0;           // scaled seconds
    double fixedTime = 0.0;          // game time reached by the fixed steps
    float deltaTime = 0.0f;          // scaled step of this frame
    float unscaledDeltaTime = 0.0f;  // real step of this frame
    std::int64_t frameCount = 0;
    std::int64_t fixedStepCount = 0;
    // Frame rate the windowed loop aims for; 0 or less means as fast as vsync allows.
    int targetFrameRate = 60;
};

}  // namespace engine
