#pragma once

#include <array>
#include <optional>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace game {

// Aiming without a pointer: a flight direction and an effective drag that held buttons turn
// and size, and a gamepad's stick and trigger set outright. It yields the drag a pointer would
// make for the same shot, so the shot rules, the limits and the arrow are the drag's own.
class KeyAim {
  public:
    // One press is one step; a button held past the delay repeats at the rate, on real time,
    // so a key held for minutes only keeps turning (the power stops at its ends).
    static constexpr float kTurnStepDeg = 1.0f;
    static constexpr int kPowerSteps = 40;  // from no drag to the longest drag
    static constexpr double kRepeatDelay = 0.3;
    static constexpr double kRepeatRate = 60.0;  // steps per second while held
    static constexpr float kStartAngleDeg = 45.0f;

    // The limits of the shot input; the aim starts up and to the right at half power, or
    // where the last aim of this hole was left.
    void SetLimits(float minDistance, float maxDistance);

    // Applies one frame of buttons (and the gamepad's analog aim) over `realDt` seconds.
    // Returns whether anything asked to aim (a press, a held button or a pushed stick).
    bool Update(const engine::Input& input, double realDt);
    // Forgets held buttons, so a press after a pause or a drag starts a fresh step.
    void ResetHolds();

    float angleDeg() const { return angleDeg_; }  // flight direction: 0 right, 90 up
    float effective() const { return effective_; }
    float powerStep() const { return maxDistance_ / static_cast<float>(kPowerSteps); }
    // The shortest aimed drag, one step over the distance that aims nothing.
    float minEffective() const { return minDistance_ + powerStep(); }
    // The pull from `start` (world) that flies the ball along the aim.
    engine::Vec2 DragEnd(engine::Vec2 start) const;

    void SetAim(float angleDeg, float effective);

  private:
    struct Hold {
        double seconds = 0.0;
        long long steps = 0;
    };
    // Steps a button gives this frame.
    int Steps(const engine::Input& input, engine::Button button, double realDt);

    float minDistance_ = 0.2f;
    float maxDistance_ = 2.0f;
    float angleDeg_ = kStartAngleDeg;
    float effective_ = 1.0f;
    bool placed_ = false;
    std::array<Hold, engine::kButtonCount> holds_{};
};

}  // namespace game
