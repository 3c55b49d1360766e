/*
 * Checks the shot computed from a drag: whether it counts, its distance, its force and its
 * direction. DistanciaMaxima turns the player's power into the limit that CalcularTiro then
 * applies to the drag.
 */
#include <gtest/gtest.h>

#include "game/play/ShotRules.h"

using engine::Vec2;
using game::CalcularTiro;
using game::DistanciaMaxima;

namespace {

struct Case {
    const char* name;
    float dragLength;  // world units, dragged straight left of the start
    int power;
    bool aims;
    // The drag divided by 1.5, then capped: 0.31 gives 0.207, above the minimum of 0.2, while 0.29
    // gives 0.193. The impulse is ten times this.
    float distance;
    float impulse;
};

TEST(ShotRules, DragLengthPowerAndLimit) {
    const Case cases[] = {
        {"0.29 is below the minimum", 0.29f, 20, false, 0.29f / 1.5f, 0.29f / 1.5f * 10},
        {"0.31 aims a shot", 0.31f, 20, true, 0.31f / 1.5f, 0.31f / 1.5f * 10},
        {"exactly the limit", 3.0f, 20, true, 2.0f, 20.0f},
        {"far beyond the limit", 40.0f, 20, true, 2.0f, 20.0f},
        {"power 60 lengthens the limit to 3", 40.0f, 60, true, 3.0f, 30.0f},
        {"power 100 gives 4", 40.0f, 100, true, 4.0f, 40.0f},
    };
    for (const Case& c : cases) {
        const float maxDistance = DistanciaMaxima(2.0f, c.power);
        const Vec2 start{5, 5};
        const auto t = CalcularTiro(start, start - Vec2{c.dragLength, 0}, 10.0f, 0.2f, maxDistance);
        EXPECT_EQ(t.golpear, c.aims) << c.name;
        EXPECT_NEAR(t.distance, c.distance, 1e-4f) << c.name;
        EXPECT_NEAR(t.force.Length(), c.impulse, 1e-3f) << c.name;
        EXPECT_NEAR(t.force.x, c.impulse, 1e-3f) << c.name << ": the shot flies away from the drag";
    }
}

TEST(ShotRules, DirectionPointsFromTheDragBackToItsStart) {
    // The drag is 5 long, so the way back to the start is (-3, 4) / 5.
    const auto t = CalcularTiro({0, 0}, {3, -4}, 10.0f, 0.2f, 2.0f);
    EXPECT_NEAR(t.direction.x, -0.6f, 1e-5f);
    EXPECT_NEAR(t.direction.y, 0.8f, 1e-5f);
}

}  // namespace
