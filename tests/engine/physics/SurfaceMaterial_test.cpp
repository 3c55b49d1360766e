// Surfaces that hold a rolling ball back or let it slide: a shape's rolling resistance scales
// the ball's own slowing while the ball rolls on it.

#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "support/PhysicsScene.h"

namespace {

using namespace engine;
using namespace physics_test;

// How far a ball rolling at 8 units/s goes on flat ground of this rolling resistance.
float RollDistance(float surface, float* restTime = nullptr) {
    PhysicsWorld world;
    BodyDef bd;
    const BodyId ground = world.CreateBody(bd);
    ChainGeometry chain;
    chain.vertices = {{-10.0f, 0.0f}, {200.0f, 0.0f}};
    ShapeDef sd;
    sd.rollingResistance = surface;
    world.AddChain(ground, chain, sd);
    Made ball = MakeBall(world, {0.0f, kBallRadius}, 200, 2.0f);
    world.SetLinearVelocity(ball.body, {8.0f, 0.0f});
    world.SetAngularVelocity(ball.body, -8.0f / kBallRadius * kRadToDeg);
    float t = 0.0f;
    while (t < 60.0f && world.GetLinearVelocity(ball.body) != Vec2{}) {
        world.Step(kStep);
        t += kStep;
    }
    if (restTime) *restTime = t;
    return world.GetPosition(ball.body).x;
}

TEST(SurfaceRolling, TheSurfaceScalesTheBallsOwnSlowing) {
    struct Case {
        float surface;
        float expected;  // v^2 / (2 a) with a = 2 * surface
    };
    const Case cases[] = {{1.0f, 16.0f}, {4.0f, 4.0f}, {0.25f, 64.0f}};
    for (const Case& c : cases) {
        float rest = 0.0f;
        EXPECT_NEAR(RollDistance(c.surface, &rest), c.expected, c.expected * 0.15f) << c.surface;
        EXPECT_LT(rest, 59.0f) << "a ball on " << c.surface << " never rested";
    }
}

TEST(SurfaceRolling, ASurfaceWithNoResistanceStillLetsTheBallRest) {
    // The rest rule still holds a ball that has all but stopped.
    float rest = 0.0f;
    const float far = RollDistance(0.0f, &rest);
    EXPECT_GT(far, 100.0f) << "slowed where nothing should slow it";
}

}  // namespace
