/*
 * Keeps one aim, an angle and an effective drag, and turns it into the drag end that the shot
 * rules read. SetLimits comes before Update, because step size and range both derive from the
 * limits. Update adds button steps to the aim, lets analog input override them, and hands the
 * result to SetAim, which keeps it finite and in range. Hold counts last between frames until the
 * button is let go or ResetHolds clears them.
 */
#include "game/play/KeyAim.h"

#include <algorithm>
#include <cmath>

#include "game/play/ShotRules.h"

namespace game {

using engine::Button;

void KeyAim::SetLimits(float minDistance, float maxDistance) {
    minDistance_ = minDistance;
    maxDistance_ = std::max(maxDistance, minDistance);
    // Both limits must be stored first, as minEffective reads them. With 0.2 and 2.0 a step is
    // 0.05, the floor 0.25 and the start 1.0.
    if (!placed_) effective_ = std::max(maxDistance_ * 0.5f, minEffective());
    SetAim(angleDeg_, effective_);
}

void KeyAim::SetAim(float angleDeg, float effective) {
    if (!std::isfinite(angleDeg)) angleDeg = kStartAngleDeg;
    angleDeg = std::remainder(angleDeg, 360.0f);  // [-180, 180]
    angleDeg_ = angleDeg;
    if (!std::isfinite(effective)) effective = minEffective();
    // The upper bound is raised to the floor because std::clamp needs low <= high, which equal
    // limits would break.
    effective_ = std::clamp(effective, minEffective(), std::max(maxDistance_, minEffective()));
    placed_ = true;
}

int KeyAim::Steps(const engine::Input& input, Button button, double realDt) {
    Hold& hold = holds_[static_cast<std::size_t>(button)];
    if (!input.held(button) && !input.pressed(button)) {
        hold = {};
        return 0;
    }
    // After ResetHolds a button still down has zero steps, so it counts as a new press.
    if (input.pressed(button) || hold.steps == 0) {
        // A tap shorter than a frame still steps once.
        hold = {0.0, 1};
        return 1;
    }
    hold.seconds += std::max(realDt, 0.0);
    // Held for 0.425 s, the 0.125 s past the delay give 7 repeats, so 8 steps are due in total and
    // those already given are subtracted.
    const long long due =
        1 + static_cast<long long>(std::max(0.0, hold.seconds - kRepeatDelay) * kRepeatRate);
    const long long steps = std::max(0LL, due - hold.steps);
    hold.steps = std::max(hold.steps, due);
    return static_cast<int>(std::min<long long>(steps, 1000));
}

void KeyAim::ResetHolds() {
    holds_ = {};
}

bool KeyAim::Update(const engine::Input& input, double realDt) {
    const int left = Steps(input, Button::Left, realDt);
    const int right = Steps(input, Button::Right, realDt);
    const int up = Steps(input, Button::Up, realDt);
    const int down = Steps(input, Button::Down, realDt);
    float angle = angleDeg_ + static_cast<float>(left - right) * kTurnStepDeg;
    float power = effective_ + static_cast<float>(up - down) * powerStep();
    const engine::AnalogAim& analog = input.analog();
    if (analog.stick) angle = std::atan2(analog.stick->y, analog.stick->x) * engine::kRadToDeg;
    if (analog.power) {
        // The trigger spans floor to limit: half pressed with limits 0.2 and 2.0 gives 0.25 + 0.5
        // * 1.75 = 1.125.
        power = minEffective() +
                std::clamp(*analog.power, 0.0f, 1.0f) * (maxDistance_ - minEffective());
    }
    SetAim(angle, power);
    for (Button b : {Button::Left, Button::Right, Button::Up, Button::Down}) {
        if (input.held(b) || input.pressed(b)) return true;
    }
    return analog.stick || analog.power;
}

engine::Vec2 KeyAim::DragEnd(engine::Vec2 start) const {
    const float a = angleDeg_ * engine::kDegToRad;
    const engine::Vec2 flight{std::cos(a), std::sin(a)};
    return start - flight * (effective_ * kEscalaArrastre);
}

}  // namespace game
