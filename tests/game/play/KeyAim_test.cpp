/*
 * Drives a KeyAim through input frames and checks the angle and power that come from held keys,
 * from aims set directly and from a gamepad's stick and trigger. Fresh gives each test the limits
 * 0.2 and 2, and Hold turns a press of a given length into updates. The drag end that an aim
 * yields is also passed to CalcularTiro, so the keys are held to the same rules as a dragged shot.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/play/KeyAim.h"
#include "game/play/ShotRules.h"

using engine::Button;
using engine::Input;
using engine::InputDevice;
using engine::Vec2;
using game::KeyAim;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Runs `frames` frames with `button` held from the first.
void Hold(KeyAim& aim, Input& input, Button button, int frames) {
    for (int i = 0; i < frames; ++i) {
        input.BeginFrame();
        // The button goes down once; later frames leave it held, so steps after the first come
        // from the repeat.
        if (i == 0) input.SetButton(button, InputDevice::Keyboard, true);
        aim.Update(input, kFrame);
    }
    // The release takes a frame beyond the counted ones, and must add no step of its own.
    input.BeginFrame();
    input.SetButton(button, InputDevice::Keyboard, false);
    aim.Update(input, kFrame);
}

KeyAim Fresh() {
    KeyAim aim;
    aim.SetLimits(0.2f, 2.0f);
    return aim;
}

TEST(KeyAim, APressStepsOnceAndAHeldKeyRepeatsAfterTheDelay) {
    struct Case {
        const char* what;
        Button button;
        // 18 frames leave 17 / 60 = 0.283 s after the press, inside the delay, so one step. 36
        // leave 0.583 s, so 0.283 s of repeat adds 17 steps of one degree.
        int frames;
        float angle;
        float effective;
    };
    // Half power is 1; a power step is 2 / 40. Held for 36 frames: 1 step on the press, then
    // 0.3 s of delay and 0.283 s at 60 steps a second.
    const Case cases[] = {
        {"left once", Button::Left, 1, 46.0f, 1.0f},
        {"right once", Button::Right, 1, 44.0f, 1.0f},
        {"up once", Button::Up, 1, 45.0f, 1.05f},
        {"down once", Button::Down, 1, 45.0f, 0.95f},
        {"left within the delay", Button::Left, 18, 46.0f, 1.0f},
        {"left held", Button::Left, 36, 45.0f + 1.0f + 17.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyAim aim = Fresh();
        Input input;
        Hold(aim, input, c.button, c.frames);
        EXPECT_NEAR(aim.angleDeg(), c.angle, 1e-3f);
        EXPECT_NEAR(aim.effective(), c.effective, 1e-4f);
    }
}

TEST(KeyAim, KeysHeldForMinutesWrapTheTurnAndStopThePowerAtItsEnds) {
    for (Button power : {Button::Up, Button::Down}) {
        KeyAim aim = Fresh();
        Input input;
        input.SetButton(Button::Left, InputDevice::Keyboard, true);
        input.SetButton(power, InputDevice::Keyboard, true);
        for (int i = 0; i < 60 * 60 * 5; ++i) {  // five minutes
            input.BeginFrame();
            aim.Update(input, kFrame);
            ASSERT_GE(aim.angleDeg(), -180.0f);
            ASSERT_LE(aim.angleDeg(), 180.0f);
        }
        EXPECT_FLOAT_EQ(aim.effective(), power == Button::Up ? 2.0f : aim.minEffective());
        // Let go: nothing moves on its own, and a press steps once again.
        input.ReleaseAll(InputDevice::Keyboard);
        const float angle = aim.angleDeg();
        for (int i = 0; i < 30; ++i) {
            input.BeginFrame();
            EXPECT_FALSE(aim.Update(input, kFrame));
        }
        EXPECT_FLOAT_EQ(aim.angleDeg(), angle);
        Hold(aim, input, Button::Right, 1);
        // A right step takes one degree off, and remainder folds the result back into the half
        // turns: from -180, -181 becomes 179.
        EXPECT_NEAR(aim.angleDeg(), std::remainder(angle - 1.0f, 360.0f), 1e-3f);
    }
}

TEST(KeyAim, TheWeakestAimStillAimsAndTheStrongestIsTheLongestDrag) {
    KeyAim aim = Fresh();
    const Vec2 start{3.0f, -1.0f};
    // Values under, on and over the limits, and NAN, must all end above 0.2 and at most 2.
    for (float effective : {-5.0f, 0.0f, 0.2f, 9.0f, NAN}) {
        SCOPED_TRACE(effective);
        aim.SetAim(0.0f, effective);
        const game::Tiro t = game::CalcularTiro(start, aim.DragEnd(start), 10.0f, 0.2f, 2.0f);
        EXPECT_TRUE(t.golpear);
        EXPECT_GT(t.distance, 0.2f);
        EXPECT_LE(t.distance, 2.0f);
        EXPECT_NEAR(t.direction.x, 1.0f, 1e-5f);
    }
}

TEST(KeyAim, TheStickAimsWhereItPointsAndTheTriggerSetsThePower) {
    KeyAim aim = Fresh();
    Input input;
    input.SetAnalog({Vec2{0.0f, 1.0f}, 1.0f});
    EXPECT_TRUE(aim.Update(input, kFrame));
    EXPECT_NEAR(aim.angleDeg(), 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(aim.effective(), 2.0f);
    input.SetAnalog({Vec2{-1.0f, 0.0f}, 0.0f});
    aim.Update(input, kFrame);
    // Straight left may come out as 180 or -180, so the sign is dropped.
    EXPECT_NEAR(std::fabs(aim.angleDeg()), 180.0f, 1e-3f);
    EXPECT_FLOAT_EQ(aim.effective(), aim.minEffective());
    // Unplugged: the gamepad's aim goes with it, and the shot stays where it was left.
    input.ReleaseAll(InputDevice::Gamepad);
    EXPECT_FALSE(aim.Update(input, kFrame));
    EXPECT_FLOAT_EQ(aim.effective(), aim.minEffective());
}

}  // namespace
