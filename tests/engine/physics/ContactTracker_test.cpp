/*
 * Drives a ContactTracker with hand-made Begin and End calls, with no physics world behind them,
 * and checks the events Collect hands out. Collect acts as the end of a step: it reports what
 * happened to a pair since the previous call and moves the pair on. Where it falls between the
 * Begin and End calls therefore decides whether a pair shows up as Enter, Stay or Exit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/ContactTracker.h"

namespace {

using namespace engine;

// Body and user data are derived from the shape number: shape 5 gets body 50 and user data 500, so
// a mixed-up side shows.
ContactSide Side(std::uint64_t shape, bool sensor = false) {
    ContactSide s;
    s.shape = ShapeId{shape};
    s.body = BodyId{shape * 10};
    s.shapeUserData = shape * 100;
    s.isSensor = sensor;
    return s;
}

std::vector<ContactPhase> Phases(ContactTracker& tracker) {
    std::vector<ContactEvent> events;
    tracker.Collect(events);
    std::vector<ContactPhase> out;
    for (const ContactEvent& e : events)
        out.push_back(e.phase);
    return out;
}

using P = std::vector<ContactPhase>;
constexpr ContactPhase kEnter = ContactPhase::Enter;
constexpr ContactPhase kStay = ContactPhase::Stay;
constexpr ContactPhase kExit = ContactPhase::Exit;

TEST(ContactTracker, PairTouchingThroughSeveralContactsEndsWithTheLast) {
    ContactTracker t;
    t.Begin(Side(1), Side(2), {}, {}, {});
    t.Begin(Side(1), Side(2), {}, {}, {});  // second edge of a chain
    EXPECT_EQ(Phases(t), (P{kEnter}));
    t.End(ShapeId{2}, ShapeId{1});  // either order
    EXPECT_EQ(Phases(t), (P{kStay}));
    // The pair's contacts go from one to two and back to one, never to zero, so no Exit and second
    // Enter may appear.
    t.Begin(Side(2), Side(1), {}, {}, {});  // next edge before the old one ends
    t.End(ShapeId{1}, ShapeId{2});
    EXPECT_EQ(Phases(t), (P{kStay}));
    t.End(ShapeId{1}, ShapeId{2});
    EXPECT_EQ(Phases(t), (P{kExit}));
    EXPECT_EQ(Phases(t), P{});
    EXPECT_EQ(t.PairCount(), 0u);
}

TEST(ContactTracker, TouchWithinOneStepStillEntersAndExits) {
    ContactTracker t;
    t.Begin(Side(1), Side(2), {}, {}, {});
    t.End(ShapeId{1}, ShapeId{2});
    EXPECT_EQ(Phases(t), (P{kEnter, kExit}));
}

TEST(ContactTracker, EndingAndBeginningAgainWithinAStepIsStay) {
    ContactTracker t;
    t.Begin(Side(1), Side(2), {}, {}, {});
    // Called for its side effect: it uses up the Enter, leaving only the End and Begin below for
    // the next Collect.
    Phases(t);
    t.End(ShapeId{1}, ShapeId{2});
    t.Begin(Side(1), Side(2), {}, {}, {});
    EXPECT_EQ(Phases(t), (P{kStay}));
}

TEST(ContactTracker, StrayEndsAndSensorPairsAreIgnored) {
    ContactTracker t;
    // This must leave no debt behind: a count of -1 would swallow the later Begin of the same
    // pair.
    t.End(ShapeId{1}, ShapeId{2});
    t.Begin(Side(3, true), Side(4, true), {}, {}, {});
    EXPECT_EQ(Phases(t), P{});
    t.Begin(Side(1), Side(2), {}, {}, {});
    t.End(ShapeId{1}, ShapeId{2});
    t.End(ShapeId{1}, ShapeId{2});  // one more end than begins
    EXPECT_EQ(Phases(t), (P{kEnter, kExit}));
}

TEST(ContactTracker, SidesAreOrderedAndDataFollowsTheOrder) {
    ContactTracker t;
    // Collision reported with the newer shape first: flipped so the older one is a.
    t.Begin(Side(9), Side(5), {1.0f, 2.0f}, {0.0f, 1.0f}, {3.0f, 4.0f});
    // Trigger reported with the sensor second: flipped so the sensor is a.
    t.Begin(Side(6), Side(7, true), {}, {}, {});
    std::vector<ContactEvent> events;
    t.Collect(events);
    ASSERT_EQ(events.size(), 2u);
    // Picked by kind, so the test does not depend on the order of the two events.
    const ContactEvent& collision = events[0].isTrigger ? events[1] : events[0];
    const ContactEvent& trigger = events[0].isTrigger ? events[0] : events[1];
    EXPECT_EQ(collision.a.shape, ShapeId{5});
    EXPECT_EQ(collision.a.shapeUserData, 500u);
    EXPECT_EQ(collision.b.shape, ShapeId{9});
    // Swapping the sides negates normal and relative velocity, while the point stays as reported.
    EXPECT_EQ(collision.normal, (Vec2{0.0f, -1.0f}));
    EXPECT_EQ(collision.relativeVelocity, (Vec2{-1.0f, -2.0f}));
    EXPECT_EQ(collision.point, (Vec2{3.0f, 4.0f}));
    EXPECT_FALSE(collision.isTrigger);
    // 7 is the higher id and still comes first: being the sensor outranks id order.
    EXPECT_EQ(trigger.a.shape, ShapeId{7});
    EXPECT_TRUE(trigger.a.isSensor);
    EXPECT_EQ(trigger.b.shape, ShapeId{6});
}

TEST(ContactTracker, FirstTouchDataIsKeptForTheWholeTouch) {
    ContactTracker t;
    t.Begin(Side(1), Side(2), {0.0f, -5.0f}, {0.0f, 1.0f}, {});
    Phases(t);
    t.Begin(Side(1), Side(2), {0.0f, -1.0f}, {1.0f, 0.0f}, {});  // another edge, later
    std::vector<ContactEvent> events;
    t.Collect(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].relativeVelocity, (Vec2{0.0f, -5.0f}));
    EXPECT_EQ(events[0].normal, (Vec2{0.0f, 1.0f}));
}

}  // namespace
