// The cup takes a ball the moment it crosses the cup's mouth, however fast it rolls: at the
// highest speed a shot can give (full drag at full power) the ball hardly dips over the cup,
// so a trigger down at the cup floor would let it hop over. From then on the ball lies on the
// cup's floor and stays there, as the score says, instead of rolling on. A ball lying next to
// the cup, on the ground beside the lip, is not in it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/Report.h"
#include "engine/gfx/ParticleBurst.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/career/BarraPowerUpgradeCharacter.h"
#include "game/play/Ball.h"
#include "game/play/HoleAndLimits.h"
#include "game/play/ShotRules.h"
#include "game/play/TouchBall.h"
#include "support/HeadlessGame.h"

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

// Over `seconds` after the hole took the ball, it lies still on the cup's floor every frame and
// its trail holds nothing away from there; the hole is still on (its end comes later).
void ExpectBallHeldInTheCup(HeadlessGame& game, double seconds) {
    const std::string scene = game.sceneName();
    const Vec2 floor = game.hole().FondoCopa();
    const Vec2 rest{floor.x, floor.y + BallRadius(game)};
    const int frames = static_cast<int>(seconds * 60.0);
    for (int i = 0; i < frames; ++i) {
        game.Frame();
        ASSERT_EQ(game.sceneName(), scene);
        const Vec2 at = game.BallPosition();
        ASSERT_NEAR(at.x, rest.x, 1e-3f) << "frame " << i << ": the ball left the cup";
        ASSERT_NEAR(at.y, rest.y, 1e-3f) << "frame " << i << ": the ball is not on its floor";
        ASSERT_EQ(game.BallSpeed(), 0.0f) << "frame " << i;
        ASSERT_FALSE(game.ball().DevuelveLavaTocada());
    }
    ASSERT_NE(game.ball()._trail, nullptr);
    for (const engine::Trail::Point& p : game.ball()._trail->points())
        EXPECT_LT(Vec2::Distance(p.position, rest), 0.01f) << "a trail left over from the roll";
}

struct Crossing {
    const char* scene;
    float side;        // -1 rolls in from the left, +1 from the right
    float speedShare;  // of the highest shot speed
};
void PrintTo(const Crossing& c, std::ostream* os) {
    *os << c.scene << " from the " << (c.side < 0 ? "left" : "right") << " at "
        << static_cast<int>(c.speedShare * 100) << "% of the highest shot speed";
}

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
    ExpectBallHeldInTheCup(game, 1.0);
}

// Holes with flat ground on both sides of the cup (the others have a lip before it).
const Crossing kCrossings[] = {
    {"Nivel2.5", -1.0f, 1.0f}, {"Nivel2.5", 1.0f, 1.0f},  {"Nivel2.6", -1.0f, 1.0f},
    {"Nivel2.6", 1.0f, 1.0f},  {"Nivel2.5", -1.0f, 0.5f}, {"Nivel2.5", -1.0f, 0.15f},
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

const nlohmann::json* ObjectEndingWith(const nlohmann::json& objects, const std::string& name) {
    for (const nlohmann::json& o : objects) {
        if (o["path"].get<std::string>().ends_with("/" + name)) return &o;
    }
    return nullptr;
}

// A tee shot pulled as far as the drag goes that holes out on the sea cliffs comes down into the
// mouth at speed; the sea lies beyond the cup. The report taken while the score shows is of a
// ball sunk in the cup.
TEST(CupMouth, AFullPullAceEndsWithTheBallInTheCupInTheReport) {
    HeadlessGame game;
    game.Start("Nivel3.4");
    ASSERT_TRUE(game.WaitShotPossible());
    game.Shoot(71.0f, 1.15f * game.touch().maxDistance);
    ASSERT_TRUE(game.RunUntil([&] { return game.hole().hoyoHecho; }, 10.0))
        << "the ball lies at (" << game.BallPosition().x << ", " << game.BallPosition().y << ")";
    ExpectBallHeldInTheCup(game, 1.5);

    const nlohmann::json report = app::BuildReport(game.world(), {"Ball"}, {.objects = true});
    EXPECT_EQ(report["scene"], "Nivel3.4");
    EXPECT_EQ(report["inspect"]["Ball"]["hoyoHecho"], true);
    EXPECT_EQ(report["inspect"]["Ball"]["lavaTocada"], false);
    const nlohmann::json* ball = ObjectEndingWith(report["objects"], "Ball");
    const nlohmann::json* cup = ObjectEndingWith(report["objects"], "Hoyo");
    ASSERT_TRUE(ball && cup) << report["objects"];
    // Screen rects, y down: the ball's middle between the trigger's sides, its top below the
    // trigger's top (down in the cup, not on the lip).
    const nlohmann::json& b = (*ball)["screenRect"];
    const nlohmann::json& c = (*cup)["screenRect"];
    const double middle = b[0].get<double>() + b[2].get<double>() / 2;
    EXPECT_GT(middle, c[0].get<double>()) << b << " " << c;
    EXPECT_LT(middle, c[0].get<double>() + c[2].get<double>()) << b << " " << c;
    EXPECT_GT(b[1].get<double>(), c[1].get<double>()) << b << " " << c;
}

TEST(CupMouth, ABallLyingBesideTheLipIsNotInTheCup) {
    HeadlessGame game;
    game.Start("Nivel2.5");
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
