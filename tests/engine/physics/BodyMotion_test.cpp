/*
 * Builds small physics worlds and checks how bodies answer to calls that set their mass, type,
 * velocity, angle and flags, and whether fast balls get through thin walls. A test creates its own
 * world, so nothing carries over from one to the next; it changes a body, in many cases steps the
 * world, and reads the state back. Two tables feed the parameterised tests: one holds functions
 * that disturb a body, the other pairs wall types with the bullet flag. Values read before a
 * switch or step serve as the yardstick for those read after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "support/PhysicsScene.h"

namespace {

using namespace engine;
using namespace physics_test;

// A solid disk's inertia is m * r * r / 2, so at mass 1 the radius alone decides it.
constexpr float kDiskInertia = 0.5f * kBallRadius * kBallRadius;  // mass 1

TEST(Impulse, OnMassOneBodyGivesThatSpeed) {
    const Vec2 impulses[] = {
        {1.0f, 0.0f}, {0.0f, 5.0f}, {-7.0f, 7.0f}, {20.0f, 10.0f}, {40.0f, 0.0f}};
    for (Vec2 impulse : impulses) {
        PhysicsWorld world({0.0f, 0.0f});
        BodyDef bd;
        bd.type = BodyType::Dynamic;
        BodyId body = world.CreateBody(bd);
        ShapeDef sd;
        sd.density = 7.0f;  // would weigh 1.37 on its own
        world.AddCircle(body, {kBallRadius, {}}, sd);
        // Overrides the weight from density. An impulse of {20, 10} must now give a velocity of
        // {20, 10}; at mass 1.37 it would give only about {14.6, 7.3}.
        world.SetMass(body, 1.0f);
        world.ApplyLinearImpulse(body, impulse);
        Vec2 v = world.GetLinearVelocity(body);
        EXPECT_NEAR(v.x, impulse.x, 1e-5f);
        EXPECT_NEAR(v.y, impulse.y, 1e-5f);
        EXPECT_FLOAT_EQ(world.GetAngularVelocity(body), 0.0f);  // at the centre: no spin
        world.Step(kStep);
        EXPECT_NEAR(world.GetLinearVelocity(body).Length(), impulse.Length(), 1e-4f);
    }
}

struct MassCase {
    // Ends up in the test's name through the lambda at the end of the instantiation, so it must be
    // unique and use only letters, digits and underscores.
    std::string name;
    // Runs once the body has its explicit mass and its circle. It must leave the body dynamic,
    // since the test pushes it afterwards.
    std::function<void(PhysicsWorld&, BodyId, ShapeId)> change;
};

class ExplicitMass : public ::testing::TestWithParam<MassCase> {};

// The density alone would give a mass of about 0.59. The explicit mass has to win, and the inertia
// has to be scaled with it, so that it matches a disk of mass 1 whatever the case did in between.
TEST_P(ExplicitMass, SurvivesChangesAndKeepsInertiaOfTheShapes) {
    PhysicsWorld world;
    BodyDef bd;
    bd.type = BodyType::Dynamic;
    bd.mass = 1.0f;
    BodyId body = world.CreateBody(bd);
    ShapeDef sd;
    sd.density = 3.0f;
    ShapeId circle = world.AddCircle(body, {kBallRadius, {}}, sd);
    GetParam().change(world, body, circle);
    EXPECT_FLOAT_EQ(world.GetMass(body), 1.0f);
    EXPECT_NEAR(world.GetInertia(body), kDiskInertia, 1e-6f);
    world.ApplyLinearImpulse(body, {10.0f, 0.0f});
    EXPECT_NEAR(world.GetLinearVelocity(body).x, 10.0f, 1e-5f);
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MassCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const MassCase& c, std::ostream* os) {
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsWorld, ExplicitMass,
    ::testing::Values(MassCase{"AsCreated", [](PhysicsWorld&, BodyId, ShapeId) {}},
                      MassCase{"ShapeOffAndOn",
                               [](PhysicsWorld& w, BodyId, ShapeId s) {
                                   // For a moment the body has no enabled shape to take an inertia
                                   // from; both values must be back once the shape is on.
                                   w.SetEnabled(s, false);
                                   w.SetEnabled(s, true);
                               }},
                      MassCase{"KinematicAndBack",
                               [](PhysicsWorld& w, BodyId b, ShapeId) {
                                   w.SetType(b, BodyType::Kinematic, true);
                                   w.SetType(b, BodyType::Dynamic);
                               }},
                      MassCase{"FixedRotationOnAndOff",
                               [](PhysicsWorld& w, BodyId b, ShapeId) {
                                   w.SetFixedRotation(b, true);
                                   w.SetFixedRotation(b, false);
                               }},
                      MassCase{"SensorAdded",
                               [](PhysicsWorld& w, BodyId b, ShapeId) {
                                   ShapeDef probe;
                                   probe.isSensor = true;
                                   // Counted as mass, this sensor would weigh about 157, and its
                                   // offset of 0.5 would pull the centre of mass sideways.
                                   probe.density = 50.0f;
                                   w.AddCircle(b, {1.0f, {0.5f, 0.0f}}, probe);
                               }},
                      MassCase{"DensityZeroShape",
                               [](PhysicsWorld& w, BodyId b, ShapeId s) {
                                   // The only shape with weight goes and an equal circle of
                                   // density 0 replaces it. The expected inertia is still that of
                                   // the disk, so it must follow from the shape's geometry and not
                                   // from its density.
                                   w.DestroyShape(s);
                                   ShapeDef weightless;
                                   weightless.density = 0.0f;
                                   w.AddCircle(b, {kBallRadius, {}}, weightless);
                               }},
                      MassCase{"SetTwice",
                               [](PhysicsWorld& w, BodyId b, ShapeId) {
                                   // The mass of 4 must leave no trace: the inertia has to return
                                   // to the value for mass 1, not stay four times as large.
                                   w.SetMass(b, 4.0f);
                                   w.SetMass(b, 1.0f);
                               }}),
    [](const ::testing::TestParamInfo<MassCase>& info) { return info.param.name; });

// A plain TEST, so it does not use the fixture class of the same name; the parameterised tests run
// under the prefix PhysicsWorld/ExplicitMass.
TEST(ExplicitMass, OffsetShapeKeepsItsCentreAndScaledInertia) {
    PhysicsWorld world;
    BodyDef bd;
    bd.type = BodyType::Dynamic;
    BodyId body = world.CreateBody(bd);
    // Half extents of 1 and 0.5 make a 2 by 1 box, which weighs 2 here. Its centre lies 2 units
    // from the body's origin.
    world.AddBox(body, {{1.0f, 0.5f}, {2.0f, 0.0f}, 0.0f});
    const float naturalMass = world.GetMass(body);
    const float naturalInertia = world.GetInertia(body);
    EXPECT_NEAR(naturalMass, 2.0f, 1e-5f);
    world.SetMass(body, 1.0f);
    // Inertia grows in proportion to mass, so going from 2 to 1 halves it. The centre must stay
    // with the box and not jump to the body's origin.
    EXPECT_NEAR(world.GetInertia(body), naturalInertia / naturalMass, 1e-5f);
    EXPECT_NEAR(world.GetWorldCenter(body).x, 2.0f, 1e-5f);
    world.SetMass(body, 0.0f);  // back to densities
    EXPECT_NEAR(world.GetMass(body), naturalMass, 1e-5f);
}

TEST(BodyType, SwitchingKeepsPlaceAndStopsOnlyWhenAsked) {
    PhysicsWorld world;
    Made ball = MakeBall(world, {1.0f, 5.0f});
    world.SetLinearVelocity(ball.body, {3.0f, 0.0f});
    world.Step(kStep);
    const Vec2 at = world.GetPosition(ball.body);
    // Taken after one step, so it holds a little downward speed besides the 3 units sideways, and
    // the checks below cover both axes.
    const Vec2 moving = world.GetLinearVelocity(ball.body);

    world.SetType(ball.body, BodyType::Kinematic);
    EXPECT_EQ(world.GetType(ball.body), BodyType::Kinematic);
    EXPECT_EQ(world.GetPosition(ball.body), at);
    EXPECT_EQ(world.GetLinearVelocity(ball.body), moving);
    StepSeconds(world, 1.0f);  // kinematic: straight on, no gravity
    // Over exactly one second the distance travelled equals the velocity, which is why it can be
    // added to the position directly.
    EXPECT_NEAR(world.GetPosition(ball.body).x, at.x + moving.x, 1e-3f);
    EXPECT_NEAR(world.GetPosition(ball.body).y, at.y + moving.y, 1e-3f);

    const Vec2 there = world.GetPosition(ball.body);
    world.SetType(ball.body, BodyType::Dynamic);
    // The third argument asks for a stop. No step runs between the two switches, so gravity has no
    // time to change the velocity.
    world.SetType(ball.body, BodyType::Kinematic, true);
    EXPECT_EQ(world.GetLinearVelocity(ball.body), Vec2{});
    StepSeconds(world, 1.0f);
    EXPECT_EQ(world.GetPosition(ball.body), there);

    world.SetType(ball.body, BodyType::Dynamic);
    EXPECT_EQ(world.GetPosition(ball.body), there);
    StepSeconds(world, 0.5f);
    // Half a second of free fall covers about 1.2 units, well over the 0.5 asked for.
    EXPECT_LT(world.GetPosition(ball.body).y, there.y - 0.5f);  // falls again
}

TEST(BodyState, AnglesAndSpinAreInDegrees) {
    PhysicsWorld world({0.0f, 0.0f});
    BodyDef bd;
    bd.type = BodyType::Dynamic;
    bd.angle = 30.0f;
    BodyId body = world.CreateBody(bd);
    world.AddBox(body, {{0.5f, 0.5f}, {}, 0.0f});
    EXPECT_NEAR(world.GetAngle(body), 30.0f, 1e-4f);
    world.SetTransform(body, {2.0f, 3.0f}, 90.0f);
    EXPECT_NEAR(world.GetAngle(body), 90.0f, 1e-4f);
    EXPECT_EQ(world.GetPosition(body), (Vec2{2.0f, 3.0f}));
    world.SetAngularVelocity(body, 180.0f);
    EXPECT_NEAR(world.GetAngularVelocity(body), 180.0f, 1e-3f);
    StepSeconds(world, 1.0f);
    // 90 degrees plus one second at 180 degrees per second. The result must not be wrapped into
    // -180 to 180, where it would read -90.
    EXPECT_NEAR(world.GetAngle(body), 270.0f, 0.05f);
}

TEST(BodyState, DampingGravityScaleAndFlagsRoundTrip) {
    PhysicsWorld world;
    Made ball = MakeBall(world, {0.0f, 10.0f});
    world.SetLinearDamping(ball.body, 0.5f);
    world.SetAngularDamping(ball.body, 0.25f);
    world.SetGravityScale(ball.body, 0.0f);
    world.SetFixedRotation(ball.body, true);
    world.SetBullet(ball.body, false);
    EXPECT_FLOAT_EQ(world.GetLinearDamping(ball.body), 0.5f);
    EXPECT_FLOAT_EQ(world.GetAngularDamping(ball.body), 0.25f);
    EXPECT_FLOAT_EQ(world.GetGravityScale(ball.body), 0.0f);
    EXPECT_TRUE(world.IsFixedRotation(ball.body));
    EXPECT_FALSE(world.IsBullet(ball.body));
    StepSeconds(world, 1.0f);
    EXPECT_FLOAT_EQ(world.GetPosition(ball.body).y, 10.0f);  // no gravity on it
    // Bad values are refused, not passed to the solver.
    world.SetLinearDamping(ball.body, -1.0f);
    world.SetLinearVelocity(ball.body, {NAN, 0.0f});
    EXPECT_FLOAT_EQ(world.GetLinearDamping(ball.body), 0.5f);
    // With gravity scaled to 0 the ball was never set moving, so the old value is zero. A NaN that
    // got through would not compare equal to it.
    EXPECT_EQ(world.GetLinearVelocity(ball.body), Vec2{});
}

TEST(BodyState, MovingASleepingBodyWakesIt) {
    PhysicsWorld world;
    MakeGround(world);
    Made ball = MakeBall(world, {0.0f, 1.0f});
    StepSeconds(world, 3.0f);
    EXPECT_FALSE(world.IsAwake(ball.body));
    // Lifts the ball 2.75 units above its resting height, a fall of about 0.75 seconds. If it
    // stayed asleep it would hang at y = 3 and fail the check below.
    world.SetPosition(ball.body, {5.0f, 3.0f});
    StepSeconds(world, 1.0f);
    EXPECT_NEAR(world.GetPosition(ball.body).y, kBallRadius, 0.02f);
}

// Thin walls at x = 0 (or moving on from there) the ball is fired at from x = -5 at 90 units/s (1.8
// units a step).
struct TunnelCase {
    std::string name;
    BodyType wallType;
    bool bullet;
    // When true, the test demands that the ball gets past the wall; it does not merely allow it.
    bool mayTunnel;  // the case that shows the setup is a real test
};

class Tunneling : public ::testing::TestWithParam<TunnelCase> {};

// Unhindered, the ball's centre goes -5, -3.2, -1.4, 0.4. The last jump clears the 0.02 thick wall
// without overlapping it at either end, so only a check along the path can stop the ball.
TEST_P(Tunneling, BulletBallNeverPassesThinWall) {
    const TunnelCase& c = GetParam();
    PhysicsWorld world({0.0f, 0.0f});
    BodyDef wallDef;
    wallDef.type = c.wallType;
    wallDef.gravityScale = 0.0f;
    BodyId wall = world.CreateBody(wallDef);
    ShapeDef heavy;
    // The wall's area of 0.02 by 6 gives it a mass of 120, so a dynamic wall is hardly pushed
    // along by the hit.
    heavy.density = 1000.0f;
    world.AddBox(wall, {{0.01f, 3.0f}, {}, 0.0f}, heavy);

    Made ball = MakeBall(world, {-5.0f, 0.3f});
    world.SetBullet(ball.body, c.bullet);
    world.SetLinearVelocity(ball.body, {90.0f, 0.0f});
    float maxX = -1e9f;
    for (int i = 0; i < 20; ++i) {
        world.Step(kStep);
        // Measured relative to the wall, because a wall that is not static may drift after the
        // hit. The largest value is kept so that a brief crossing counts too.
        maxX = std::max(maxX, world.GetPosition(ball.body).x - world.GetPosition(wall).x);
    }
    if (c.mayTunnel) {
        EXPECT_GT(maxX, 0.0f);
    } else {
        EXPECT_LT(maxX, 0.0f);
        EXPECT_LT(world.GetLinearVelocity(ball.body).x, world.GetLinearVelocity(wall).x + 0.1f);
    }
}

void PrintTo(const TunnelCase& c, std::ostream* os) {
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsWorld, Tunneling,
    ::testing::Values(TunnelCase{"StaticWallBullet", BodyType::Static, true, false},
                      TunnelCase{"StaticWallPlain", BodyType::Static, false, false},
                      TunnelCase{"MovingWallBullet", BodyType::Dynamic, true, false},
                      TunnelCase{"KinematicWallBullet", BodyType::Kinematic, true, false},
                      TunnelCase{"MovingWallPlainTunnels", BodyType::Dynamic, false, true}),
    [](const ::testing::TestParamInfo<TunnelCase>& info) { return info.param.name; });

TEST(Tunneling, BulletBallNeverPassesThinChainWall) {
    PhysicsWorld world({0.0f, 0.0f});
    BodyId wall = world.CreateBody({});
    ChainGeometry chain;
    chain.vertices = {{0.0f, -3.0f}, {0.0f, 0.0f}, {0.0f, 3.0f}};
    world.AddChain(wall, chain);
    // At 95 units per second the centre would go from -1.2 to 0.7 in one step, straight over the
    // vertex at the origin where the two chain edges meet.
    Made ball = MakeBall(world, {-5.0f, 0.0f});  // aimed right at the seam
    world.SetLinearVelocity(ball.body, {95.0f, 0.0f});
    for (int i = 0; i < 20; ++i) {
        world.Step(kStep);
        EXPECT_LT(world.GetPosition(ball.body).x, 0.0f);
    }
}

}  // namespace

namespace {

TEST(ExplicitMass, DynamicBodyOfWeightlessShapesStillFalls) {
    // The solver would leave such a body at mass 0 and never move it.
    for (bool sensor : {true, false}) {
        engine::PhysicsWorld world;
        engine::BodyDef bd;
        bd.type = engine::BodyType::Dynamic;
        bd.position = {0.0f, 6.0f};
        engine::BodyId body = world.CreateBody(bd);
        engine::ShapeDef sd;
        sd.isSensor = sensor;
        sd.density = 0.0f;
        world.AddCircle(body, {0.5f, {}}, sd);
        // Neither a sensor nor a solid shape of density 0 brings any weight, so the world has to
        // supply a mass of 1 itself.
        EXPECT_FLOAT_EQ(world.GetMass(body), 1.0f);
        physics_test::StepSeconds(world, 0.5f);
        EXPECT_LT(world.GetPosition(body).y, 5.0f);
    }
}

}  // namespace
