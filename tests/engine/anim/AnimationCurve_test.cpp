#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"

namespace engine {
namespace {

TEST(AnimationCurve, InterpolatesBetweenKeysAndHoldsTheEnds) {
    using I = Interpolation;
    const AnimationCurve linear({{0.0f, 0.1f, I::Linear}, {0.35f, 1.0f, I::Linear}});
    const AnimationCurve step({{0.0f, 0.0f, I::Step}, {0.5f, 1.0f, I::Step}});
    const AnimationCurve smooth({{1.0f, 10.0f, I::Smooth}, {2.0f, 20.0f, I::Smooth}});
    // Unsorted keys; the middle one steps, the first goes linearly.
    const AnimationCurve mixed(
        {{2.0f, 0.0f, I::Linear}, {0.0f, 0.0f, I::Linear}, {1.0f, 4.0f, I::Step}});
    struct Case {
        const AnimationCurve* curve;
        float t;
        float want;
    } cases[] = {
        {&linear, -1.0f, 0.1f},     {&linear, 0.175f, 0.55f}, {&linear, 0.35f, 1.0f},
        {&linear, 9.0f, 1.0f},      {&step, 0.49f, 0.0f},     {&step, 0.5f, 1.0f},
        {&smooth, 1.25f, 11.5625f}, {&smooth, 1.5f, 15.0f},   {&smooth, 0.0f, 10.0f},
        {&mixed, 0.5f, 2.0f},       {&mixed, 1.5f, 4.0f},     {&mixed, 2.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.curve->Evaluate(c.t), c.want) << "t=" << c.t;
    // The ends are the keyed numbers themselves, not the result of arithmetic.
    EXPECT_EQ(linear.Evaluate(0.35f), 1.0f);
    EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
}

}  // namespace
}  // namespace engine
