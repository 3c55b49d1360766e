/*
 * Runs small scenes through a World with the physics system installed and checks what game objects
 * see of it: trigger and collision callbacks, positions written back to their transforms, and
 * velocities. Tests build a Fixture, place objects with Ball and Box, attach listeners, advance
 * with Run, then compare the tags or counts that the listeners gathered. Listeners are attached
 * before Run, so the first touch is not missed. A box is centred on its position, so its top face
 * lies at its y plus half its height; the expected resting heights follow from that and the ball's
 * radius of 0.25.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

// Records the tags of what it meets.
class Listener : public Behaviour {
  public:
    const char* TypeName() const override { return "Listener"; }
    void OnTriggerEnter(GameObject& other) override { enters.push_back(other.tag()); }
    void OnTriggerStay(GameObject&) override { ++stays; }
    void OnTriggerExit(GameObject& other) override { exits.push_back(other.tag()); }
    void OnCollisionEnter(const Collision& c) override {
        // The tag is stored before the other object may be destroyed, so the hit stays on record.
        hits.push_back(c.other->tag());
        if (destroyOther) Destroy(*c.other);
    }
    std::vector<std::string> enters, exits, hits;
    int stays = 0;
    bool destroyOther = false;
};

// Counts the steps its object goes on touching something solid.
class CollisionStays : public Behaviour {
  public:
    void OnCollisionStay(const Collision&) override { ++stays; }
    int stays = 0;
};
// Overrides no callback, so it puts a component that does not listen on the same object as one
// that does.
class Quiet : public Behaviour {};

struct Fixture {
    World world;
    // Must stay below world: members are initialised in the order they are declared, and Install
    // needs a constructed World.
    PhysicsSystem& physics = PhysicsSystem::Install(world);

    GameObject& Ball(Vec2 at) {
        GameObject& ball = world.CreateObject("Ball");
        ball.SetTag("Player");
        ball.transform().SetLocalPosition({at, 0});
        auto& rb = ball.AddComponent<Rigidbody2D>();
        rb.isBullet = true;
        auto& circle = ball.AddComponent<CircleCollider2D>();
        circle.radius = 0.25f;
        circle.Rebuild();  // built in code, so the shape exists before its size is set
        return ball;
    }
    // Adds no Rigidbody2D, so a box serves as fixed scenery for the ball to fall on or through.
    GameObject& Box(const char* name, const char* tag, Vec2 at, Vec2 size, bool trigger) {
        GameObject& o = world.CreateObject(name);
        o.SetTag(tag);
        o.transform().SetLocalPosition({at, 0});
        auto& box = o.AddComponent<BoxCollider2D>();
        box.size = size;
        box.isTrigger = trigger;
        box.Rebuild();
        return o;
    }
    void Run(double seconds) {
        // Counts frames at sixty a second and drops any fraction: Run(2.0) makes 120 passes.
        // Frames are not physics steps, of which about 100 fit in the same two seconds.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            world.Step(Time::kHeadlessFrameStep);
            world.EndFrame();
        }
    }
};

TEST(PhysicsComponents, BallFallingIntoASensorGivesOneEnterWithItsTag) {
    Fixture f;
    GameObject& ball = f.Ball({0, 3});
    auto& ballListener = ball.AddComponent<Listener>();
    GameObject& water = f.Box("Water", "Agua", {0, 0}, {4, 1}, true);
    auto& waterListener = water.AddComponent<Listener>();
    // The floor's top is at -1 + 0.5 = -0.5, so the ball rests with its centre at -0.25. That is
    // inside the water, which spans -0.5 to 0.5, so the stays go on and no exit comes.
    f.Box("Floor", "Ground", {0, -1}, {6, 1}, false);
    f.Run(2.0);
    EXPECT_EQ(ballListener.enters, std::vector<std::string>{"Agua"});
    EXPECT_EQ(waterListener.enters, std::vector<std::string>{"Player"});
    EXPECT_GT(waterListener.stays, 10);  // resting inside the water on the floor below
    EXPECT_TRUE(waterListener.exits.empty());
    EXPECT_EQ(ballListener.hits, std::vector<std::string>{"Ground"});
    EXPECT_NEAR(ball.transform().position().y, -0.25f, 0.05f);  // the object followed its body
}

// A touch that goes on is sent only to objects that listen for it, but to each listener
// whatever else its object carries; a component made plainly in code counts as listening.
TEST(PhysicsComponents, TouchesThatGoOnReachEveryListener) {
    Fixture f;
    GameObject& ball = f.Ball({0, 0.3f});
    ball.AddComponent<Quiet>();
    auto& ballStays = ball.AddComponent<CollisionStays>();
    GameObject& floor = f.Box("Floor", "Ground", {0, -0.5f}, {6, 1}, false);
    // Handed over as a plain Component pointer, so AddComponent cannot see the concrete type as it
    // does for the ball; the cast gets it back to read the count.
    auto& floorStays = static_cast<CollisionStays&>(
        floor.AddComponent(std::unique_ptr<Component>(std::make_unique<CollisionStays>())));
    f.Run(2.0);
    EXPECT_GT(ballStays.stays, 80);  // about 100 steps in two seconds, nearly all resting
    EXPECT_EQ(floorStays.stays, ballStays.stays);
}

TEST(PhysicsComponents, KinematicBallWithShapeOffNeitherMovesNorTouches) {
    Fixture f;
    GameObject& ball = f.Ball({0, 3});
    auto& listener = ball.AddComponent<Listener>();
    // The water spans y from 2 to 3 and the ball's lowest point is 2.75, so the two overlap from
    // the start and only switching the shape off can account for the missing enter.
    f.Box("Water", "Agua", {0, 2.5f}, {4, 1}, true);
    auto* rb = ball.GetComponent<Rigidbody2D>();
    // At speed 3 the ball would be 3 units away after the second below; x must still be 0 once it
    // is kinematic.
    rb->SetVelocity({3, 0});
    rb->SetType(BodyType::Kinematic);
    ball.GetComponent<CircleCollider2D>()->SetEnabled(false);
    f.Run(1.0);
    EXPECT_NEAR(ball.transform().position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(ball.transform().position().y, 3.0f, 1e-5f);
    EXPECT_TRUE(listener.enters.empty());
    // Back to dynamic with its shape: it falls and meets the water.
    rb->SetType(BodyType::Dynamic);
    ball.GetComponent<CircleCollider2D>()->SetEnabled(true);
    f.Run(1.0);
    EXPECT_EQ(listener.enters, std::vector<std::string>{"Agua"});
}

TEST(PhysicsComponents, ACallbackMayDestroyTheOtherObject) {
    Fixture f;
    GameObject& ball = f.Ball({0, 2});
    auto& listener = ball.AddComponent<Listener>();
    listener.destroyOther = true;
    f.Box("Crate", "Crate", {0, 0}, {2, 0.5f}, false);
    f.Box("Floor", "Ground", {0, -2}, {6, 1}, false);
    f.Run(3.0);
    EXPECT_EQ(listener.hits, (std::vector<std::string>{"Crate", "Ground"}));
    EXPECT_EQ(f.world.Find("Crate"), nullptr);
    // Resting on the crate, whose top is 0.25, the ball would be at 0.5; on the floor, whose top
    // is -1.5, it is at -1.25.
    EXPECT_LT(ball.transform().position().y, -1.0f);  // fell through where the crate was
}

TEST(PhysicsComponents, MovingTheObjectTeleportsItsBody) {
    Fixture f;
    GameObject& ball = f.Ball({0, 0});
    ball.GetComponent<Rigidbody2D>()->gravityScale = 0;
    f.physics.physics().SetGravityScale(ball.GetComponent<Rigidbody2D>()->body(), 0);
    f.Run(0.1);
    // Written straight to the transform between steps: the body has to follow it, not write its
    // old position back over it.
    ball.transform().SetPosition({5, 5, 0});
    f.Run(0.1);
    EXPECT_NEAR(ball.transform().position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(ball.transform().position().y, 5.0f, 1e-4f);
}

TEST(PhysicsComponents, ImpulseOnTheMassOneBallGivesThatSpeed) {
    Fixture f;
    GameObject& ball = f.Ball({0, 0});
    auto* rb = ball.GetComponent<Rigidbody2D>();
    rb->AddImpulse({7, 0});
    // Read without a step in between, so gravity has not acted yet: 7 / mass 1 = 7.
    EXPECT_NEAR(rb->velocity().x, 7.0f, 1e-4f);
}

}  // namespace
