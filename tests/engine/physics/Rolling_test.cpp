/*
 * Checks rolling resistance at two levels. First ApplyRolling is called directly with
 * hand-computed velocities, where the caller keeps the RollingState between steps and says whether
 * the ball is on the ground. Then whole PhysicsWorld scenes are stepped at kStep to see that balls
 * stop, fly, hold on slopes and cross chain seams as the rule implies. The rule works in radians
 * per second and the world in degrees per second, hence the conversions in the scenes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RollingResistance.h"
#include "support/PhysicsScene.h"

namespace {

using namespace engine;
using namespace physics_test;

// --- the rule on its own

TEST(RollingRule, InFlightNothingChanges) {
    // In order: resistance, drag, rest speed, rest time and radius.
    RollingParams p{3.0f, 1.0f, 0.05f, 0.25f, 0.25f};
    // Starts with slow time already counted, so that the reset to zero can be seen.
    RollingState state{0.2f};
    RollingVelocity v{{10.0f, -2.0f}, 5.0f};
    RollingVelocity out = ApplyRolling(v, p, state, false, kStep);
    EXPECT_EQ(out.linear, v.linear);
    EXPECT_EQ(out.angular, v.angular);
    EXPECT_EQ(state.slowTime, 0.0f);  // a bounce restarts the rest count
}

// The expected speed is the old one less (resistance + drag * speed) * kStep, not below zero. With
// kStep at 0.02, resistance 3 takes 0.06 off 10, giving 9.94. For (-3, 4) the speed drops from 5
// to 4.94 and both components shrink by that ratio. With both terms at 1 the loss is (1 + 10) *
// 0.02 = 0.22.
TEST(RollingRule, SlowsByDecelerationTimesStepKeepingDirectionAndRolling) {
    struct Case {
        float resistance, drag;
        Vec2 velocity;
        Vec2 expected;
    };
    const Case cases[] = {
        {3.0f, 0.0f, {10.0f, 0.0f}, {9.94f, 0.0f}},
        {3.0f, 0.0f, {-3.0f, 4.0f}, {-3.0f * 4.94f / 5.0f, 4.0f * 4.94f / 5.0f}},
        {0.0f, 1.0f, {10.0f, 0.0f}, {9.8f, 0.0f}},   // drag: 1/s * 10 = 10 u/s^2
        {1.0f, 1.0f, {10.0f, 0.0f}, {9.78f, 0.0f}},  // both add up
        {3.0f, 0.0f, {0.05f, 0.0f}, {0.0f, 0.0f}},   // never reversed
        {3.0f, 0.0f, {-0.02f, 0.01f}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        // Rest speed and rest time are zero, so the expected values come from the deceleration
        // alone.
        RollingParams p{c.resistance, c.drag, 0.0f, 0.0f, 0.25f};
        RollingState state;
        // Rolling without slipping on flat ground: spin = -vx / r.
        RollingVelocity out =
            ApplyRolling({c.velocity, -c.velocity.x / 0.25f}, p, state, true, kStep);
        EXPECT_NEAR(out.linear.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(out.linear.y, c.expected.y, 1e-5f);
        // Spin is checked for level motion only, because the no-slip relation used here looks at x
        // alone.
        if (c.velocity.y == 0.0f) {
            EXPECT_NEAR(out.angular, -out.linear.x / 0.25f, 1e-4f);
        }
    }
}

// With no linear motion the deceleration acts on the rim: 2.5 * 0.02 / 0.25 takes 0.2 rad/s off
// per step. Starting from 4 that needs about 20 steps, so the 100 below leave plenty of room, and
// the exact zero shows that the spin does not swing to the other sign.
TEST(RollingRule, SpinAloneRunsDownToZero) {
    RollingParams p{2.5f, 0.0f, 0.0f, 0.0f, 0.25f};
    RollingState state;
    RollingVelocity v{{}, 4.0f};
    v = ApplyRolling(v, p, state, true, kStep);
    EXPECT_NEAR(v.angular, 4.0f - 2.5f * kStep / 0.25f, 1e-5f);
    for (int i = 0; i < 100; ++i)
        v = ApplyRolling(v, p, state, true, kStep);
    EXPECT_EQ(v.angular, 0.0f);
}

TEST(RollingRule, RestsAfterStayingSlowForRestTime) {
    RollingParams p{0.0f, 0.0f, 0.05f, 0.1f, 0.25f};
    RollingState state;
    // Rolling without slipping: the rim speed 0.16 * 0.25 = 0.04 matches the linear speed, and
    // both lie under the rest speed of 0.05.
    RollingVelocity slow{{0.04f, 0.0f}, -0.16f};
    // Four steps make 0.08 s, short of the 0.1 s rest time, so the velocity has to come back
    // untouched.
    for (int i = 0; i < 4; ++i) {
        RollingVelocity out = ApplyRolling(slow, p, state, true, kStep);
        EXPECT_EQ(out.linear, slow.linear) << i;
    }
    RollingVelocity out = ApplyRolling(slow, p, state, true, kStep);  // 5 steps = 0.1 s
    EXPECT_EQ(out.linear, Vec2{});
    EXPECT_EQ(out.angular, 0.0f);
    // A fast step in between starts the count again; so does spinning fast in place.
    state = {};
    // The state now holds four slow steps. If the fast spin below did not clear them, the slow
    // step after it would complete the rest time and return zero.
    for (int i = 0; i < 4; ++i)
        ApplyRolling(slow, p, state, true, kStep);
    ApplyRolling({{0.04f, 0.0f}, 1.0f}, p, state, true, kStep);  // rim speed 0.25
    EXPECT_EQ(ApplyRolling(slow, p, state, true, kStep).linear, slow.linear);
}

// --- in the world

// Steps until the ball has stopped dead (both velocities exactly zero); returns the time.
float TimeToRest(PhysicsWorld& world, BodyId ball, float limit) {
    // A ball that never stops yields the limit itself, so callers pass a limit well above the time
    // they assert.
    for (float t = 0.0f; t < limit; t += kStep) {
        world.Step(kStep);
        // Exact comparison works because the rule sets a resting ball's velocities to zero instead
        // of letting them fade.
        if (world.GetLinearVelocity(ball) == Vec2{} && world.GetAngularVelocity(ball) == 0.0f) {
            return t + kStep;
        }
    }
    return limit;
}

TEST(RollingBall, TenUnitsPerSecondOnFlatChainStopsWithinFourSeconds) {
    PhysicsWorld world;
    MakeGround(world, -10.0f, 60.0f, 1.0f);
    Made ball = MakeBall(world, {0.0f, kBallRadius}, 200, 3.0f);
    world.SetLinearVelocity(ball.body, {10.0f, 0.0f});
    // Starts the ball already rolling, with spin -v / r, so no time or distance is lost to sliding
    // friction.
    world.SetAngularVelocity(ball.body, -10.0f / kBallRadius * kRadToDeg);
    const float t = TimeToRest(world, ball.body, 10.0f);
    // 10 / 3 = 3.33 s by the rule; well short of it means the rule is applied twice.
    EXPECT_LE(t, 4.0f);
    EXPECT_GE(t, 3.0f);
    // Stopping distance v^2 / (2a) = 100 / 6, about 16.7.
    EXPECT_NEAR(world.GetPosition(ball.body).x, 10.0f * 10.0f / (2.0f * 3.0f), 1.0f);
    // And it stays at rest.
    const Vec2 at = world.GetPosition(ball.body);
    StepSeconds(world, 2.0f);
    EXPECT_NEAR(world.GetPosition(ball.body).x, at.x, 1e-3f);
    EXPECT_EQ(world.GetLinearVelocity(ball.body), Vec2{});
}

TEST(RollingBall, SlidingStartAlsoComesToRest) {
    // Hit without spin: friction spins it up, the rule still stops it.
    PhysicsWorld world;
    MakeGround(world, -10.0f, 60.0f, 1.0f);
    Made ball = MakeBall(world, {0.0f, kBallRadius}, 200, 3.0f);
    world.ApplyLinearImpulse(ball.body, {10.0f, 0.0f});
    EXPECT_LE(TimeToRest(world, ball.body, 10.0f), 4.0f);
}

TEST(RollingBall, FlightIsNotSlowed) {
    PhysicsWorld world;
    MakeGround(world);
    Made ball = MakeBall(world, {0.0f, 20.0f}, 200, 3.0f);
    // Drag is switched on as well, so that neither term can act in the air unnoticed.
    world.SetRollingResistance(ball.body, 3.0f, 1.0f);
    world.SetLinearVelocity(ball.body, {10.0f, 5.0f});
    world.SetAngularVelocity(ball.body, 720.0f);
    // 50 steps make one second: gravity takes 9.81 off the vertical speed, and the ball ends near
    // its starting height, far from the ground.
    for (int i = 0; i < 50; ++i) {
        world.Step(kStep);
        ASSERT_FALSE(world.IsTouchingSolid(ball.body));
    }
    EXPECT_FLOAT_EQ(world.GetLinearVelocity(ball.body).x, 10.0f);
    EXPECT_NEAR(world.GetLinearVelocity(ball.body).y, 5.0f - 9.81f, 1e-3f);
    EXPECT_NEAR(world.GetAngularVelocity(ball.body), 720.0f, 1e-2f);
}

TEST(RollingBall, TouchingOnlyASensorIsFlight) {
    // Without gravity the ball stays inside the sensor for the 10 units it travels, so that
    // contact is there throughout.
    PhysicsWorld world({0.0f, 0.0f});
    MakeSensor(world, {0.0f, 0.0f}, {50.0f, 5.0f});
    Made ball = MakeBall(world, {0.0f, 0.0f}, 200, 3.0f);
    world.SetLinearVelocity(ball.body, {10.0f, 0.0f});
    StepSeconds(world, 1.0f);
    EXPECT_FLOAT_EQ(world.GetLinearVelocity(ball.body).x, 10.0f);
}

TEST(RollingBall, SlowBallWithoutResistanceIsPutToRest) {
    PhysicsWorld world;
    MakeGround(world);
    Made ball = MakeBall(world, {0.0f, kBallRadius});
    world.SetLinearVelocity(ball.body, {0.03f, 0.0f});
    // No resistance is given to this ball, so it is the rest count that has to stop it.
    EXPECT_LE(TimeToRest(world, ball.body, 1.0f), 0.3f);
}

TEST(RollingBall, GentleSlopeHoldsBallSteepSlopeLetsItRoll) {
    // On a slope gravity pulls a rolling disk at 2/3 g sin(a); resistance above that holds it.
    struct Case {
        float degrees;
        bool holds;
    };
    for (Case c : {Case{5.0f, true}, Case{20.0f, false}}) {
        PhysicsWorld world;
        const float a = c.degrees * kDegToRad;
        BodyId ground = world.CreateBody({});
        ChainGeometry slope;
        slope.vertices = {{-20.0f * std::cos(a), 20.0f * std::sin(a)},
                          {20.0f * std::cos(a), -20.0f * std::sin(a)}};
        world.AddChain(ground, slope);
        // One radius along the surface normal from the origin, which lies on the slope, so the
        // ball starts in contact and does not drop.
        const Vec2 start{std::sin(a) * kBallRadius, std::cos(a) * kBallRadius};
        Made ball = MakeBall(world, start, 200, 1.5f);
        StepSeconds(world, 2.0f);
        const float moved = Vec2::Distance(world.GetPosition(ball.body), start);
        if (c.holds) {
            EXPECT_LT(moved, 0.05f) << c.degrees;
        } else {
            EXPECT_GT(moved, 1.0f) << c.degrees;
        }
    }
}

// Ground chains with a vertex every 0.1: the ball must glide over every seam.
struct SeamCase {
    // Becomes part of the test name, so it has to be unique and made of letters, digits or
    // underscores.
    std::string name;
    float slopeDegrees;
    bool oneSided;
};

class Seams : public ::testing::TestWithParam<SeamCase> {};

TEST_P(Seams, BallRollingAcrossCollinearSeamsNeverBouncesUp) {
    const SeamCase& c = GetParam();
    const float a = c.slopeDegrees * kDegToRad;
    const Vec2 along{std::cos(a), std::sin(a)};
    const Vec2 normal{-std::sin(a), std::cos(a)};
    // Gravity presses the ball onto the surface and does not pull it along: steady speed.
    PhysicsWorld world(normal * -9.81f);
    BodyId ground = world.CreateBody({});
    ChainGeometry chain;
    // 601 vertices from -10 to 50 along the surface. In 200 steps, or 4 s, the ball covers about
    // 40 units from the origin and so does not run off the end. Each position is computed from i,
    // so rounding does not add up.
    for (int i = 0; i <= 600; ++i)
        chain.vertices.push_back(along * (-10.0f + 0.1f * i));
    chain.oneSided = c.oneSided;
    // One-sided ground collides on the right of travel: list it right to left.
    if (c.oneSided) std::reverse(chain.vertices.begin(), chain.vertices.end());
    ASSERT_TRUE(world.AddChain(ground, chain));
    Made ball = MakeBall(world, normal * kBallRadius);
    world.SetLinearVelocity(ball.body, along * 10.0f);
    world.SetAngularVelocity(ball.body, -10.0f / kBallRadius * kRadToDeg);
    float maxNormalSpeed = 0.0f, maxLift = 0.0f;
    for (int i = 0; i < 200; ++i) {
        world.Step(kStep);
        // The absolute value catches a dip as well as a hop, while the lift below counts only
        // height gained over the resting position.
        maxNormalSpeed = std::max(maxNormalSpeed,
                                  std::fabs(Vec2::Dot(world.GetLinearVelocity(ball.body), normal)));
        maxLift = std::max(maxLift, Vec2::Dot(world.GetPosition(ball.body), normal) - kBallRadius);
    }
    EXPECT_LT(maxNormalSpeed, 0.02f);
    EXPECT_LT(maxLift, 0.01f);
    EXPECT_GT(Vec2::Dot(world.GetPosition(ball.body), along), 35.0f);  // it never caught
}

// GoogleTest finds this through the argument's namespace and prints the name in place of the raw
// bytes of the struct.
void PrintTo(const SeamCase& c, std::ostream* os) {
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(PhysicsWorld, Seams,
                         ::testing::Values(SeamCase{"FlatTwoSided", 0.0f, false},
                                           SeamCase{"FlatOneSided", 0.0f, true},
                                           SeamCase{"SlopeTwoSided", 15.0f, false},
                                           SeamCase{"SlopeDownOneSided", -10.0f, true}),
                         [](const ::testing::TestParamInfo<SeamCase>& info) {
                             return info.param.name;
                         });

// Here real gravity presses the ball down. A single step of free fall would add 9.81 * 0.02, about
// 0.2, to the vertical speed, ten times the bound, so even a brief loss of contact fails. The
// asserts stop at the first bad step and name it.
TEST(Seams, BallRollingUnderGravityOverSeamsStaysOnTheGround) {
    PhysicsWorld world;
    MakeGround(world, -10.0f, 60.0f, 0.1f);
    Made ball = MakeBall(world, {0.0f, kBallRadius});
    world.SetLinearVelocity(ball.body, {10.0f, 0.0f});
    world.SetAngularVelocity(ball.body, -10.0f / kBallRadius * kRadToDeg);
    for (int i = 0; i < 200; ++i) {
        world.Step(kStep);
        ASSERT_LT(std::fabs(world.GetLinearVelocity(ball.body).y), 0.02f) << "step " << i;
        ASSERT_TRUE(world.IsTouchingSolid(ball.body)) << "step " << i;
    }
}

}  // namespace
