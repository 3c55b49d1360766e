/*
 * Steps small scenes and checks the Enter, Stay and Exit events the world lists for pairs of
 * touching shapes, both for sensors and for solid contacts. The event list describes the latest
 * step, so the tests read it right after stepping, mostly through EventOf for one pair or
 * EventsOfShape for one shape. Changes made between steps, such as switching a shape off or
 * destroying a body, show up as events of the next step. Later tests make such changes while
 * walking the list and check that it stays intact and that the pairs still end with an Exit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "support/PhysicsScene.h"

namespace {

using namespace engine;
using namespace physics_test;

// Follows a ball through a sensor spanning y = 2 to 4 and compares each step's event with an
// overlap worked out by hand, then checks the order of the phases as a whole.
TEST(TriggerEvents, BallFallingThroughSensorEntersOnceStaysThenExitsOnce) {
    PhysicsWorld world;
    // The last argument is the body's user data. The checks below expect the shape to carry that
    // number plus one, so 10 and 11 here, 20 and 21 for the ball.
    Made sensor = MakeSensor(world, {0.0f, 3.0f}, {1.0f, 1.0f}, 10);
    Made ball = MakeBall(world, {0.0f, 8.0f}, 20);

    int enters = 0, stays = 0, exits = 0;
    std::vector<ContactPhase> phases;
    float prevY = world.GetPosition(ball.body).y;
    for (int i = 0; i < 150; ++i) {
        world.Step(kStep);
        std::optional<ContactEvent> e = EventOf(world, sensor.shape, ball.shape);
        // Overlap is judged on the positions the step started from.
        float gap = std::fabs(prevY - 3.0f) - (1.0f + kBallRadius);
        // Updated only after the gap was computed from the old height; swapping the two lines
        // would shift the expected overlap by one step.
        prevY = world.GetPosition(ball.body).y;
        // Within 0.05 of the edge rounding may decide either way, so those steps are not judged.
        if (std::fabs(gap) > 0.05f) {
            bool inside = gap < 0.0f;
            // An Exit is sent on the first step without overlap, so it counts as being outside.
            bool reported = e && e->phase != ContactPhase::Exit;
            EXPECT_EQ(reported, inside) << "step " << i << " gap " << gap;
        }
        if (!e) continue;
        phases.push_back(e->phase);
        EXPECT_TRUE(e->isTrigger);
        // The sensor is always side a; both owners are named.
        EXPECT_EQ(e->a.shape, sensor.shape);
        EXPECT_EQ(e->a.shapeUserData, 11u);
        EXPECT_EQ(e->a.bodyUserData, 10u);
        EXPECT_EQ(e->a.body, sensor.body);
        EXPECT_TRUE(e->a.isSensor);
        EXPECT_EQ(e->b.shape, ball.shape);
        EXPECT_EQ(e->b.shapeUserData, 21u);
        EXPECT_EQ(e->b.bodyUserData, 20u);
        EXPECT_EQ(e->b.body, ball.body);
        EXPECT_FALSE(e->b.isSensor);
        enters += e->phase == ContactPhase::Enter;
        stays += e->phase == ContactPhase::Stay;
        exits += e->phase == ContactPhase::Exit;
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_GT(stays, 5);
    // Enter, then only Stays, then Exit: one event per step the pair touched.
    ASSERT_GE(phases.size(), 2u);
    EXPECT_EQ(phases.front(), ContactPhase::Enter);
    EXPECT_EQ(phases.back(), ContactPhase::Exit);
    // Stops before the last entry, which is the Exit.
    for (std::size_t i = 1; i + 1 < phases.size(); ++i)
        EXPECT_EQ(phases[i], ContactPhase::Stay);
}

TEST(TriggerEvents, SensorSensorPairsReportNothing) {
    PhysicsWorld world;
    Made area = MakeSensor(world, {0.0f, 3.0f}, {1.0f, 1.0f});
    BodyDef bd;
    bd.type = BodyType::Dynamic;
    bd.position = {0.0f, 6.0f};
    BodyId falling = world.CreateBody(bd);
    ShapeDef sd;
    sd.isSensor = true;
    // The body's only shape is a sensor, yet it has to fall like any other body or the two areas
    // would never meet.
    ShapeId probe = world.AddCircle(falling, {0.5f, {}}, sd);
    for (int i = 0; i < 100; ++i) {
        world.Step(kStep);
        EXPECT_TRUE(EventsOfShape(world, probe).empty()) << "step " << i;
    }
    // Two seconds of falling from y = 6 carry it well below the area's lower edge at y = 2, so the
    // silence above was not for want of an overlap.
    EXPECT_LT(world.GetPosition(falling).y, 0.0f);  // it did pass through the area
    (void)area;
}

TEST(TriggerEvents, SensorOnMovingBodyTriggersOnSolidGround) {
    // The ball's ground probe: a sensor on the ball's own body, slightly larger than the ball.
    PhysicsWorld world;
    Made ground = MakeGround(world);
    Made ball = MakeBall(world, {0.0f, 2.0f});
    ShapeDef sd;
    sd.isSensor = true;
    sd.userData = 77;
    // With a radius 0.05 larger than the ball's, the probe still reaches into the ground when the
    // ball merely rests on it. That keeps the pair at Stay to the end.
    ShapeId probe = world.AddCircle(ball.body, {kBallRadius + 0.05f, {}}, sd);
    bool entered = false;
    for (int i = 0; i < 100; ++i) {
        world.Step(kStep);
        std::optional<ContactEvent> e = EventOf(world, probe, ground.shape);
        if (e && e->phase == ContactPhase::Enter) {
            // Fails on a second Enter, which would mean the contact broke and started again.
            EXPECT_FALSE(entered);
            entered = true;
            EXPECT_EQ(e->a.shape, probe);
            EXPECT_EQ(e->a.shapeUserData, 77u);
            EXPECT_EQ(e->b.shape, ground.shape);
        }
        // The probe never reports the ball's own circle.
        for (const ContactEvent& ev : EventsOfShape(world, probe)) {
            // Looking at side b is enough, since the probe, being the sensor, is side a.
            EXPECT_NE(ev.b.shape, ball.shape);
        }
    }
    EXPECT_TRUE(entered);
    std::optional<ContactEvent> last = EventOf(world, probe, ground.shape);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->phase, ContactPhase::Stay);
}

TEST(CollisionEvents, LandingCarriesApproachVelocityNormalAndPoint) {
    PhysicsWorld world;
    Made ground = MakeGround(world);
    Made ball = MakeBall(world, {3.0f, 5.0f});
    std::optional<ContactEvent> enter;
    int enters = 0;
    for (int i = 0; i < 100; ++i) {
        // Has to be read before the step, because the step that reports the landing also stops the
        // ball.
        Vec2 before = world.GetLinearVelocity(ball.body);
        world.Step(kStep);
        std::optional<ContactEvent> e = EventOf(world, ground.shape, ball.shape);
        if (e && e->phase == ContactPhase::Enter) {
            ++enters;
            enter = e;
            // The approach speed, not what is left of it after the contact was solved.
            EXPECT_LE(e->relativeVelocity.y, before.y + 1e-3f);
        }
    }
    ASSERT_TRUE(enter);
    EXPECT_EQ(enters, 1);  // it comes to rest without bouncing off and back
    EXPECT_FALSE(enter->isTrigger);
    // Ground was made first, so it is side a; the normal points from the ground to the ball.
    EXPECT_EQ(enter->a.shape, ground.shape);
    EXPECT_NEAR(enter->normal.x, 0.0f, 1e-4f);
    EXPECT_NEAR(enter->normal.y, 1.0f, 1e-4f);
    // The centre falls from 5 to the radius of 0.25, which is 4.75 units and gives about 9.65
    // units per second. The slack of 0.4 covers about two steps' worth of gravity.
    EXPECT_NEAR(enter->relativeVelocity.y, -std::sqrt(2.0f * 9.81f * 4.75f), 0.4f);
    EXPECT_NEAR(enter->point.x, 3.0f, 1e-3f);
    EXPECT_NEAR(enter->point.y, 0.0f, 0.05f);

    // Seen from the other side the normal and the relative velocity both change sign, so the
    // approach is now positive.
    ContactEvent seenByBall = enter->Swapped();
    EXPECT_EQ(seenByBall.a.shape, ball.shape);
    EXPECT_NEAR(seenByBall.normal.y, -1.0f, 1e-4f);
    EXPECT_GT(seenByBall.relativeVelocity.y, 0.0f);
}

// Events are kept per pair of shapes, so passing from one edge of the ground's chain to the next
// must neither end the contact nor start a new one.
TEST(CollisionEvents, RollingAcrossManyChainEdgesIsOneUnbrokenContact) {
    PhysicsWorld world;
    Made ground = MakeGround(world, -5.0f, 40.0f, 0.25f);
    // Starts at resting height, so the pair touches from the first step and all 150 steps must
    // bring an event.
    Made ball = MakeBall(world, {0.0f, kBallRadius});
    world.SetLinearVelocity(ball.body, {10.0f, 0.0f});
    std::vector<ContactPhase> phases;
    for (int i = 0; i < 150; ++i) {
        world.Step(kStep);
        if (auto e = EventOf(world, ground.shape, ball.shape)) phases.push_back(e->phase);
    }
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases.front(), ContactPhase::Enter);
    for (std::size_t i = 1; i < phases.size(); ++i)
        EXPECT_EQ(phases[i], ContactPhase::Stay);
    EXPECT_EQ(phases.size(), 150u);
    // Without losses the ball would cover 30 units in these 3 seconds; more than 20 shows that the
    // seams did not catch it.
    EXPECT_GT(world.GetPosition(ball.body).x, 20.0f);
}

// The ball resting on the ground inside a sensor: both pairs touching.
struct RestingBall {
    // Must stay the first member: members are initialised in order of declaration, and the ones
    // below are built inside this world.
    PhysicsWorld world;
    Made ground = MakeGround(world);
    Made sensor = MakeSensor(world, {0.0f, 1.0f}, {2.0f, 2.0f});
    Made ball = MakeBall(world, {0.0f, 1.0f});

    // Uses EXPECT because the ASSERT macros contain a return statement that a constructor does not
    // accept.
    RestingBall() {
        Settle(world);
        EXPECT_EQ(EventOf(world, ground.shape, ball.shape)->phase, ContactPhase::Stay);
        EXPECT_EQ(EventOf(world, sensor.shape, ball.shape)->phase, ContactPhase::Stay);
    }
};

TEST(SwitchedOffShape, TouchingShapeSwitchedOffExitsOnceThenIsSilentAndReentersWhenOn) {
    RestingBall s;
    s.world.SetEnabled(s.ball.shape, false);
    EXPECT_FALSE(s.world.IsEnabled(s.ball.shape));
    // With its shape off the ball would drop through the ground. Made kinematic and stopped, it
    // keeps its place and is still touching both shapes when switched on again.
    s.world.SetType(s.ball.body, BodyType::Kinematic, true);
    s.world.Step(kStep);
    EXPECT_EQ(EventOf(s.world, s.ground.shape, s.ball.shape)->phase, ContactPhase::Exit);
    EXPECT_EQ(EventOf(s.world, s.sensor.shape, s.ball.shape)->phase, ContactPhase::Exit);
    for (int i = 0; i < 20; ++i) {
        s.world.Step(kStep);
        EXPECT_TRUE(EventsOfShape(s.world, s.ball.shape).empty());
    }
    s.world.SetType(s.ball.body, BodyType::Dynamic);
    s.world.SetEnabled(s.ball.shape, true);
    s.world.Step(kStep);
    s.world.Step(kStep);
    // Back on: both pairs start afresh (Enter came on one of these steps, Stay now).
    EXPECT_EQ(EventOf(s.world, s.ground.shape, s.ball.shape)->phase, ContactPhase::Stay);
    EXPECT_EQ(EventOf(s.world, s.sensor.shape, s.ball.shape)->phase, ContactPhase::Stay);
}

TEST(SwitchedOffShape, SwitchingOffTheSensorExitsTheTrigger) {
    RestingBall s;
    s.world.SetEnabled(s.sensor.shape, false);
    s.world.Step(kStep);
    EXPECT_EQ(EventOf(s.world, s.sensor.shape, s.ball.shape)->phase, ContactPhase::Exit);
    EXPECT_EQ(EventOf(s.world, s.ground.shape, s.ball.shape)->phase, ContactPhase::Stay);
    s.world.Step(kStep);
    EXPECT_FALSE(EventOf(s.world, s.sensor.shape, s.ball.shape));
    // The point lies inside the sensor's area, whose top is at y = 3, and above the resting ball.
    // A shape that is off must not turn up in queries either.
    EXPECT_TRUE(s.world.OverlapPoint({0.0f, 2.5f}).empty());
}

// At 95 units per second the ball moves 1.9 units a step, while it overlaps the narrowest sensor
// over only 0.52 units. Such a crossing can lie wholly between two steps and still has to give one
// Enter and one Exit.
TEST(TriggerEvents, FastBulletCrossingThinSensorEntersAndExitsExactlyOnce) {
    // A hole or a finish line crossed at any speed, even between two steps.
    for (float speed : {5.0f, 30.0f, 60.0f, 95.0f}) {
        for (float halfWidth : {0.01f, 0.2f, 2.0f}) {
            PhysicsWorld world({0.0f, 0.0f});
            Made sensor = MakeSensor(world, {0.0f, 0.0f}, {halfWidth, 1.0f});
            Made ball = MakeBall(world, {-10.0f, 0.3f});
            world.SetLinearVelocity(ball.body, {speed, 0.0f});
            int enters = 0, exits = 0, stays = 0;
            for (int i = 0; i < 250; ++i) {
                world.Step(kStep);
                // Walks the whole list rather than using EventOf, because a quick crossing can put
                // both an Enter and an Exit for the same pair into one step.
                for (const ContactEvent& e : world.Events()) {
                    ASSERT_TRUE(Involves(e, sensor.shape, ball.shape));
                    enters += e.phase == ContactPhase::Enter;
                    stays += e.phase == ContactPhase::Stay;
                    exits += e.phase == ContactPhase::Exit;
                    // Enter always comes before (or with) Exit.
                    EXPECT_GE(enters, exits);
                }
            }
            // Even at 5 units per second the 250 steps carry the ball from -10 to about 15, clear
            // of the widest sensor, so the Exit must have been reported by now.
            ASSERT_GT(world.GetPosition(ball.body).x, 10.0f);
            EXPECT_EQ(enters, 1) << speed << " " << halfWidth;
            EXPECT_EQ(exits, 1) << speed << " " << halfWidth;
            // Only this speed is sure to give a Stay at each width: at 0.1 units a step the ball
            // needs about five steps to cross even the narrowest sensor.
            if (speed == 5.0f) {
                EXPECT_GT(stays, 0);
            }
        }
    }
}

TEST(TriggerEvents, FastBulletStoppingInsideSensorEntersOnce) {
    PhysicsWorld world({0.0f, 0.0f});
    Made sensor = MakeSensor(world, {0.0f, 0.0f}, {0.5f, 1.0f});
    BodyId wall = world.CreateBody({});
    // The wall covers x = 0.4 to 0.6 and the sensor ends at 0.5, so the ball is stopped while
    // still overlapping the sensor. A sweep along its unhindered path would wrongly see it leave.
    world.AddBox(wall, {{0.1f, 2.0f}, {0.5f, 0.0f}, 0.0f});
    Made ball = MakeBall(world, {-10.0f, 0.0f});
    world.SetLinearVelocity(ball.body, {90.0f, 0.0f});
    std::vector<ContactPhase> phases;
    for (int i = 0; i < 30; ++i) {
        world.Step(kStep);
        if (auto e = EventOf(world, sensor.shape, ball.shape)) phases.push_back(e->phase);
    }
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases.front(), ContactPhase::Enter);
    for (std::size_t i = 1; i < phases.size(); ++i)
        EXPECT_EQ(phases[i], ContactPhase::Stay);
}

TEST(SleepingBall, NoticesASensorSwitchedOnOrMovedOntoIt) {
    PhysicsWorld world;
    MakeGround(world);
    Made ball = MakeBall(world, {0.0f, 1.0f});
    Made hole = MakeSensor(world, {0.0f, 0.0f}, {0.5f, 0.5f});
    // Off before the first step, so the ball falls asleep on top of the hole without having
    // touched it.
    world.SetEnabled(hole.shape, false);
    Made limit = MakeSensor(world, {10.0f, 0.0f}, {0.5f, 2.0f});
    StepSeconds(world, 3.0f);
    // An ASSERT, because with the ball awake the rest would prove nothing about sleeping bodies.
    ASSERT_FALSE(world.IsAwake(ball.body));

    world.SetEnabled(hole.shape, true);
    world.Step(kStep);
    auto e = EventOf(world, hole.shape, ball.shape);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->phase, ContactPhase::Enter);

    // Takes the first sensor out again and lets the ball go back to sleep, so that the next Enter
    // can only come from moving the other one.
    world.SetEnabled(hole.shape, false);
    StepSeconds(world, 3.0f);
    ASSERT_FALSE(world.IsAwake(ball.body));
    // The sensor now covers x = -0.3 to 0.7 and so reaches the ball, which itself was not touched
    // by any call.
    world.SetPosition(limit.body, {0.2f, 0.0f});
    world.Step(kStep);
    e = EventOf(world, limit.shape, ball.shape);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->phase, ContactPhase::Enter);
}

TEST(FrozenBall, KinematicWithShapeOffNeitherMovesNorTouchesAnything) {
    PhysicsWorld world;
    Made ground = MakeGround(world);
    Made sensor = MakeSensor(world, {0.0f, 2.0f}, {1.0f, 1.0f});
    Made ball = MakeBall(world, {0.0f, 5.0f});
    world.SetLinearVelocity(ball.body, {2.0f, -3.0f});
    // Freeze in mid-air, moving.
    world.SetType(ball.body, BodyType::Kinematic, true);
    world.SetEnabled(ball.shape, false);
    EXPECT_EQ(world.GetLinearVelocity(ball.body), Vec2{});

    // A box dropped onto the frozen ball falls straight through it.
    BodyDef bd;
    bd.type = BodyType::Dynamic;
    bd.position = {0.0f, 7.0f};
    BodyId box = world.CreateBody(bd);
    ShapeId boxShape = world.AddBox(box, {{0.2f, 0.2f}, {}, 0.0f});

    for (int i = 0; i < 100; ++i) {
        world.Step(kStep);
        EXPECT_TRUE(EventsOfShape(world, ball.shape).empty()) << "step " << i;
        EXPECT_EQ(world.GetPosition(ball.body), (Vec2{0.0f, 5.0f}));
    }
    // A box with half height 0.2 lying on the ground has its centre at 0.2; had the ball held it
    // up, it would be above 5.
    EXPECT_NEAR(world.GetPosition(box).y, 0.2f, 0.05f);  // landed on the ground instead
    // Moving it into the sensor and onto the ground changes nothing.
    world.SetPosition(ball.body, {0.0f, 0.2f});
    for (int i = 0; i < 10; ++i) {
        world.Step(kStep);
        EXPECT_TRUE(EventsOfShape(world, ball.shape).empty());
    }
    // Thawed, it falls and lands.
    world.SetPosition(ball.body, {3.0f, 3.0f});
    world.SetType(ball.body, BodyType::Dynamic);
    world.SetEnabled(ball.shape, true);
    bool landed = false;
    for (int i = 0; i < 100; ++i) {
        world.Step(kStep);
        auto e = EventOf(world, ground.shape, ball.shape);
        landed |= e && e->phase == ContactPhase::Enter;
    }
    EXPECT_TRUE(landed);
    EXPECT_NEAR(world.GetPosition(ball.body).y, kBallRadius, 0.02f);
    (void)sensor;
    (void)boxShape;
}

// What a caller may do to the world in the middle of handling the ball's trigger Enter.
struct MidEventAction {
    std::string name;
    // Called from inside the loop over the event list, so it must not step the world.
    std::function<void(PhysicsWorld&, const Made& ball, const Made& sensor)> act;
};

class ChangesWhileHandlingEvents : public ::testing::TestWithParam<MidEventAction> {};

// Runs one action at the moment the ball enters the sensor, then steps on until the pair's Exit
// arrives. Whatever the action did to the ball or the sensor, the pair must not be left open.
TEST_P(ChangesWhileHandlingEvents, AreSafeAndEndThePairWithExit) {
    PhysicsWorld world;
    Made ground = MakeGround(world);
    Made sensor = MakeSensor(world, {0.0f, 1.0f}, {2.0f, 1.0f});
    Made ball = MakeBall(world, {0.0f, 4.0f});
    // A second shape on the ball so later events in the list name the ball again.
    ShapeDef probeDef;
    probeDef.isSensor = true;
    ShapeId probe = world.AddCircle(ball.body, {kBallRadius + 0.05f, {}}, probeDef);
    (void)probe;

    bool acted = false;
    // Starts at -1, so the step right after the action counts as 0.
    int stepsAfter = -1;
    bool exited = false;
    for (int i = 0; i < 150 && !exited; ++i) {
        world.Step(kStep);
        if (acted) {
            ++stepsAfter;
            auto e = EventOf(world, sensor.shape, ball.shape);
            exited = e && e->phase == ContactPhase::Exit;
            continue;
        }
        // A reference, not a copy: the loop runs over the world's own list while the action
        // changes the world. If the action added or removed entries, the iterators could become
        // invalid.
        const std::vector<ContactEvent>& events = world.Events();
        const std::size_t count = events.size();
        for (const ContactEvent& e : events) {
            // A handler skips events of shapes that died earlier in this list.
            if (!world.IsAlive(e.a.shape) || !world.IsAlive(e.b.shape)) continue;
            if (!acted && e.phase == ContactPhase::Enter && Involves(e, sensor.shape, ball.shape)) {
                GetParam().act(world, ball, sensor);
                acted = true;
            }
        }
        EXPECT_EQ(world.Events().size(), count);  // the list was not touched under our feet
    }
    // Without this the test could go through with the action never having run.
    ASSERT_TRUE(acted);
    EXPECT_TRUE(exited);
    EXPECT_LE(stepsAfter, 1);  // on the very next step
    // The world goes on working.
    Made other = MakeBall(world, {10.0f, 2.0f});
    Settle(world);
    EXPECT_NEAR(world.GetPosition(other.body).y, kBallRadius, 0.02f);
    (void)ground;
}

void PrintTo(const MidEventAction& c, std::ostream* os) {
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsWorld, ChangesWhileHandlingEvents,
    ::testing::Values(
        MidEventAction{"DestroyBall", [](PhysicsWorld& w, const Made& ball,
                                         const Made&) { w.DestroyBody(ball.body); }},
        MidEventAction{"DestroyBallShape", [](PhysicsWorld& w, const Made& ball,
                                              const Made&) { w.DestroyShape(ball.shape); }},
        MidEventAction{"DestroySensorBody",
                       [](PhysicsWorld& w, const Made&, const Made& s) { w.DestroyBody(s.body); }},
        MidEventAction{"DestroyBoth",
                       [](PhysicsWorld& w, const Made& ball, const Made& s) {
                           // Both sides of the pair are gone before the next step, yet it still
                           // has to report their Exit.
                           w.DestroyBody(s.body);
                           w.DestroyBody(ball.body);
                       }},
        MidEventAction{"SwitchBallOff", [](PhysicsWorld& w, const Made& ball,
                                           const Made&) { w.SetEnabled(ball.shape, false); }},
        MidEventAction{"FreezeBall",
                       [](PhysicsWorld& w, const Made& ball, const Made&) {
                           // The ball stays where it is with its shape on, still overlapping the
                           // sensor. The pair is expected to end all the same, because the ball is
                           // no longer dynamic.
                           w.SetType(ball.body, BodyType::Kinematic, true);
                       }},
        MidEventAction{"DisableBallBody", [](PhysicsWorld& w, const Made& ball,
                                             const Made&) { w.SetBodyEnabled(ball.body, false); }},
        MidEventAction{"TeleportBall",
                       [](PhysicsWorld& w, const Made& ball, const Made&) {
                           w.SetPosition(ball.body, {30.0f, 5.0f});
                       }}),
    [](const ::testing::TestParamInfo<MidEventAction>& info) { return info.param.name; });

TEST(DestroyedShapes, LaterEventsOfABodyDestroyedMidListAreRecognisable) {
    RestingBall s;
    ShapeDef probeDef;
    probeDef.isSensor = true;
    ShapeId probe = s.world.AddCircle(s.ball.body, {kBallRadius + 0.05f, {}}, probeDef);
    // Gives the new probe time to begin its contact with the ground. It adds no event for the
    // sensor around it, as two sensors report nothing to each other.
    s.world.Step(kStep);
    s.world.Step(kStep);
    // Ball on ground, ball in sensor, probe on ground: three events name the ball's body.
    int namingBall = 0, skipped = 0;
    for (const ContactEvent& e : s.world.Events()) {
        // The handles stored in the events can still be compared after the body is destroyed, so
        // the later entries are counted too.
        if (e.a.body != s.ball.body && e.b.body != s.ball.body) continue;
        ++namingBall;
        if (!s.world.IsAlive(e.a.shape) || !s.world.IsAlive(e.b.shape)) {
            ++skipped;
            continue;
        }
        // Reached once: the first event destroys the body, and with it both of its shapes, so the
        // other two events are skipped. That makes 3 naming the ball and 2 skipped.
        s.world.DestroyBody(s.ball.body);
    }
    EXPECT_EQ(namingBall, 3);
    EXPECT_EQ(skipped, 2);
    s.world.Step(kStep);
    int exits = 0;
    for (const ContactEvent& e : s.world.Events()) {
        EXPECT_EQ(e.phase, ContactPhase::Exit);
        exits += e.phase == ContactPhase::Exit;
    }
    EXPECT_EQ(exits, 3);
    EXPECT_FALSE(s.world.IsAlive(probe));
}

TEST(DestroyedShapes, ExitNamesTheDeadShapeAndItIsNotAlive) {
    PhysicsWorld world;
    Made ground = MakeGround(world);
    Made ball = MakeBall(world, {0.0f, 1.0f}, 50);
    Settle(world);
    world.DestroyBody(ball.body);
    EXPECT_FALSE(world.IsAlive(ball.body));
    EXPECT_FALSE(world.IsAlive(ball.shape));
    world.Step(kStep);
    auto e = EventOf(world, ground.shape, ball.shape);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->phase, ContactPhase::Exit);
    // The user data must still be the ball's, although body and shape no longer exist when the
    // step makes this event.
    EXPECT_EQ(e->b.shapeUserData, 51u);
    EXPECT_EQ(e->b.bodyUserData, 50u);
    world.Step(kStep);
    EXPECT_TRUE(world.Events().empty());
    // Calls with the dead handles are harmless.
    world.SetLinearVelocity(ball.body, {1.0f, 1.0f});
    world.SetEnabled(ball.shape, true);
    world.DestroyBody(ball.body);
    world.DestroyShape(ball.shape);
    // Asking for the position of a dead body gives the zero vector.
    EXPECT_EQ(world.GetPosition(ball.body), Vec2{});
}

TEST(Events, TakeEventsHandsTheListOver) {
    PhysicsWorld world;
    MakeGround(world);
    MakeBall(world, {0.0f, 1.0f});
    Settle(world);
    std::vector<ContactEvent> taken = world.TakeEvents();
    // The single entry is the ball resting on the ground.
    EXPECT_EQ(taken.size(), 1u);
    EXPECT_TRUE(world.Events().empty());
    // A real step would list the resting contact again, so an empty list shows that none was run.
    world.Step(0.0f);  // no time: no step, no events
    EXPECT_TRUE(world.Events().empty());
}

}  // namespace
