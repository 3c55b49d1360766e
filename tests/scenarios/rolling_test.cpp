// The level's ball, as the prefab makes it, rolling on flat ground: it must come to rest soon
// enough for the stop check to give the next shot.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/play/Ball.h"
#include "game/play/TouchBall.h"
#include "support/HeadlessGame.h"

namespace {

using engine::Vec2;
using scenario::HeadlessGame;

// Far below the course, out of reach of its limits: ground flat for 200 units, drawn the
// way the holes draw theirs (the chain's solid side is the one it turns away from).
constexpr float kFloor = -100.0f;

// The level's ball, ready for a shot, above that flat ground.
class Rolling : public ::testing::Test {
  protected:
    void SetUp() override {
        game.Start("Nivel1.1");
        ASSERT_TRUE(game.WaitShotPossible());
        // Staged, so that the chain wakes with its points.
        engine::GameObject& flat = game.world().CreateStagedObject("Llano");
        flat.SetTag("Ground");
        auto& chain = flat.AddComponent<engine::ChainCollider2D>();
        chain.points = {{-100.0f, kFloor - 10.0f},
                        {-100.0f, kFloor},
                        {100.0f, kFloor},
                        {100.0f, kFloor - 10.0f}};
        chain.friction = 0.6f;
        game.world().CommitStaged();
        ball = &game.ball();
        body = ball->_rb2d;
        radius = ball->gameObject().GetComponent<engine::CircleCollider2D>()->radius;
    }

    // Puts the ball on the ground at `x` and sets it rolling without slipping.
    void Roll(float x, float speed) {
        game.Place({x, kFloor + radius});
        ASSERT_TRUE(game.RunUntil([&] { return ball->DevuelveGrounded(); }, 0.2));
        body->SetVelocity({speed, 0.0f});
        body->SetAngularVelocity(-speed / radius * engine::kRadToDeg);
    }

    HeadlessGame game;
    game::Ball* ball = nullptr;
    engine::Rigidbody2D* body = nullptr;
    float radius = 0.0f;
};

TEST_F(Rolling, TheBallRollingAtTenUnitsASecondOnFlatGroundRestsWithinFourSeconds) {
    const Vec2 start{-80.0f, kFloor + radius};
    Roll(start.x, 10.0f);
    if (HasFatalFailure()) return;
    const double rolled = game.now();

    double slow = -1.0;  // below the stop check's speed
    ASSERT_TRUE(game.RunUntil(
        [&] {
            if (slow < 0.0 && ball->Speed() < game::Ball::kVelocidadParada)
                slow = game.now() - rolled;
            return body->velocity() == Vec2{};
        },
        10.0));
    const double rest = game.now() - rolled;
    const float distance = game.BallPosition().x - start.x;
    EXPECT_LT(rest, 4.0);
    EXPECT_GT(slow, 0.0);
    EXPECT_LE(slow, rest);
    EXPECT_GT(distance, 3.0f) << "it hardly rolled";

    const Vec2 gravity = game.Gravity();
    const auto* hole = game.Object("Hoyo").GetComponent<engine::BoxCollider2D>();
    std::printf(
        "rolling from 10 units/s on flat ground: below %.2f units/s after %.2f s, at rest after "
        "%.2f s, %.2f units on\n"
        "pushForce %.2f, gravity (%.2f, %.2f), rolling resistance %.2f + %.2f per unit/s, ball "
        "radius %.2f, bounciness %.2f, hole area %.2f x %.2f\n",
        static_cast<double>(game::Ball::kVelocidadParada), slow, rest,
        static_cast<double>(distance), static_cast<double>(game.touch().pushForce),
        static_cast<double>(gravity.x), static_cast<double>(gravity.y),
        static_cast<double>(body->rollingResistance), static_cast<double>(body->rollingDrag),
        static_cast<double>(radius),
        static_cast<double>(
            ball->gameObject().GetComponent<engine::CircleCollider2D>()->bounciness),
        static_cast<double>(hole->size.x), static_cast<double>(hole->size.y));
    RecordProperty("seconds_to_rest", std::to_string(rest));
}

// The ball's picture turns as far as the ball rolls, one turn per circumference, forwards and
// back, driven by the animator's "VelX"; the ball object itself never turns, so the aim arrow
// and the trail on it keep their own frame.
TEST_F(Rolling, ThePictureSpinsWithTheDistanceRolledEitherWay) {
    engine::Animator& anim = *ball->gameObject().GetComponent<engine::Animator>();
    engine::Transform& picture = ball->gameObject().FindChild("Imagen")->transform();

    for (const float speed : {6.0f, -6.0f}) {
        SCOPED_TRACE(speed > 0 ? "rolling right" : "rolling left");
        Roll(0.0f, speed);
        if (HasFatalFailure()) return;
        const float x0 = game.BallPosition().x;
        float turned = 0.0f;  // degrees, unwrapped
        float last = picture.localRotation();
        for (int frame = 0; frame < 40; ++frame) {
            game.Frame();
            // Set in the frame's update, a physics step before the velocity read here.
            EXPECT_NEAR(anim.GetFloat("VelX"), body->velocity().x, 0.05f) << "frame " << frame;
            const float now = picture.localRotation();
            turned += std::remainder(now - last, 360.0f);
            last = now;
            EXPECT_FLOAT_EQ(ball->transform().rotation(), 0.0f);
        }
        const float rolled = game.BallPosition().x - x0;
        ASSERT_GT(std::fabs(rolled), 1.0f);
        // Rolling right turns clockwise: the angle falls.
        EXPECT_NEAR(turned, -rolled / radius * engine::kRadToDeg,
                    0.05f * std::fabs(rolled / radius * engine::kRadToDeg));
    }
}

}  // namespace
