// The cup takes a ball the moment it crosses the cup's mouth, however fast it rolls: at the
// highest speed a shot can give (full drag at full power) the ball hardly dips over the cup,
// so a trigger down at the cup floor would let it hop over. A ball lying next to the cup, on
// the ground beside the lip, is not in it.

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/career/BarraPowerUpgradeCharacter.h"
#include "game/play/Ball.h"
#include "game/play/HoleAndLimits.h"
#include "game/play/ShotRules.h"
#include "game/play/TouchBall.h"
#include "scenarios/support/HeadlessGame.h"

namespace {

using engine::Vec2;
using scenario::HeadlessGame;

constexpr float kCupHalfWidth = 0.3f;  // every hole's cup: a notch 0.6 wide at the mouth
constexpr float kRunUp = 0.6f;         // flat ground before the lip on both sides, per hole

// Full drag at the most power the upgrades can give.
float HighestShotSpeed(HeadlessGame& game) {
    game::TouchBall& touch = game.touch();
    const float baseDistance = touch.maxDistance - game::DistanciaMaxima(0.0f, 20);
    const float most = game::DistanciaMaxima(
        baseDistance, static_cast<int>(game::BarraPowerUpgradeCharacter{}.powerPlayerMax));
    return most * touch.pushForce;  // the ball's mass is 1: an impulse of N gives N units/s
}

float BallRadius(HeadlessGame& game) {
    return game.ball().gameObject().GetComponent<engine::CircleCollider2D>()->radius;
}

struct Crossing {
    const char* scene;
    float side;        // -1 rolls in from the left, +1 from the right
    float speedShare;  // of the highest shot speed
};

class CupMouth : public ::testing::TestWithParam<Crossing> {};

TEST_P(CupMouth, ABallRollingAcrossTheCupEndsTheHole) {
    const Crossing& c = GetParam();
    HeadlessGame game;
    game.Start(c.scene);
    ASSERT_TRUE(game.WaitShotPossible());
    const Vec2 cup = game.Object("Hoyo").transform().position().xy();
    const float r = BallRadius(game);
    const float speed = HighestShotSpeed(game) * c.speedShare;
    ASSERT_GE(HighestShotSpeed(game), 20.0f) << "not the fastest shot";

    game.Place({cup.x + c.side * (kCupHalfWidth + kRunUp), cup.y + r});
    ASSERT_TRUE(game.RunUntil([&] { return game.ball().DevuelveGrounded(); }, 0.2));
    engine::Rigidbody2D& body = *game.ball()._rb2d;
    // Rolling without slipping, towards the cup.
    body.SetVelocity({-c.side * speed, 0.0f});
    body.SetAngularVelocity(c.side * speed / r * engine::kRadToDeg);

    ASSERT_TRUE(game.RunUntil([&] { return game.hole().hoyoHecho; }, 1.0))
        << "the ball went on to (" << game.BallPosition().x << ", " << game.BallPosition().y << ")";
    EXPECT_TRUE(game.ball().DevuelveHoyoHecho());
}

const Crossing kCrossings[] = {
    {"Nivel1.1", -1.0f, 1.0f}, {"Nivel1.1", 1.0f, 1.0f},  {"Nivel1.2", -1.0f, 1.0f},
    {"Nivel1.2", 1.0f, 1.0f},  {"Nivel1.1", -1.0f, 0.5f}, {"Nivel1.1", -1.0f, 0.15f},
};

INSTANTIATE_TEST_SUITE_P(Holes, CupMouth, ::testing::ValuesIn(kCrossings),
                         [](const ::testing::TestParamInfo<Crossing>& info) {
                             std::string name = info.param.scene;
                             for (char& ch : name)
                                 if (ch == '.') ch = '_';
                             return name + (info.param.side < 0 ? "_fromLeft_" : "_fromRight_") +
                                    std::to_string(static_cast<int>(info.param.speedShare * 100)) +
                                    "pc";
                         });

TEST(CupMouth, ABallLyingBesideTheLipIsNotInTheCup) {
    HeadlessGame game;
    game.Start("Nivel1.1");
    ASSERT_TRUE(game.WaitShotPossible());
    const Vec2 cup = game.Object("Hoyo").transform().position().xy();
    const float r = BallRadius(game);
    // Its lowest point a little short of the lip, on flat ground.
    const Vec2 at{cup.x - kCupHalfWidth - 0.05f, cup.y + r};
    game.Place(at);
    game.Wait(1.0);
    EXPECT_FALSE(game.hole().hoyoHecho);
    EXPECT_NEAR(game.BallPosition().x, at.x, 0.02f) << "the ground beside the lip holds it";
}

}  // namespace
