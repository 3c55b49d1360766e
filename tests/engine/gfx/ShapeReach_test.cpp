// A shape's outermost points go on to the edge of a view that reaches past them, on the sides
// it is told to, and nothing else moves.

#include <gtest/gtest.h>

#include <vector>

#include "engine/gfx/ShapeReach.h"
#include "engine/gfx/SpriteRenderer.h"

namespace engine {
namespace {

// Ground with a notch: its top at y 0, a dip to -1 between x 2 and 3, its base at -5.
const std::vector<Vec2> kGround = {{-4, 0}, {2, 0}, {2, -1}, {3, -1},
                                   {3, 0},  {8, 0}, {8, -5}, {-4, -5}};

struct ReachCase {
    const char* name;
    bool left, right, down, up;
    Vec2 viewMin, viewMax;
    std::vector<Vec2> expected;
};

TEST(ShapeReach, OutermostPointsGoOnPastTheViewOnTheSidesGiven) {
    const ReachCase cases[] = {
        {"no side", false, false, false, false, {-40, -40}, {40, 40}, kGround},
        {"right, view past it",
         false,
         true,
         false,
         false,
         {-2, -3},
         {20, 3},
         {{-4, 0}, {2, 0}, {2, -1}, {3, -1}, {3, 0}, {21, 0}, {21, -5}, {-4, -5}}},
        {"left and down, view past both",
         true,
         false,
         true,
         false,
         {-10, -9},
         {5, 3},
         {{-11, 0}, {2, 0}, {2, -1}, {3, -1}, {3, 0}, {8, 0}, {8, -10}, {-11, -10}}},
        {"every side, view inside the shape",
         true,
         true,
         true,
         true,
         {-1, -2},
         {5, -1.5f},
         kGround},
        {"up lifts the top points alone",
         false,
         false,
         false,
         true,
         {-2, -3},
         {6, 2},
         {{-4, 3}, {2, 3}, {2, -1}, {3, -1}, {3, 3}, {8, 3}, {8, -5}, {-4, -5}}},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeRenderer shape;
        shape.reachLeft = c.left;
        shape.reachRight = c.right;
        shape.reachDown = c.down;
        shape.reachUp = c.up;
        std::vector<Vec2> points = kGround;
        ReachView(points, shape, c.viewMin, c.viewMax, 1.0f);
        ASSERT_EQ(points.size(), c.expected.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_FLOAT_EQ(points[i].x, c.expected[i].x) << i;
            EXPECT_FLOAT_EQ(points[i].y, c.expected[i].y) << i;
        }
    }
}

}  // namespace
}  // namespace engine
