// Shots as a player takes them on the first hole: touch, drag, release, the golfer's swing,
// the ball's flight and the stop check, all through the scripted pointer.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/CheckPause.h"
#include "game/play/Ball.h"
#include "game/play/TouchBall.h"
#include "support/HeadlessGame.h"

namespace {

using engine::Vec2;
using scenario::HeadlessGame;

constexpr double kFrame = 1.0 / 60.0;

class ShotInput : public ::testing::Test {
  protected:
    void SetUp() override {
        game.Start("Nivel1.1");
        ASSERT_TRUE(game.WaitShotPossible()) << "the ball is never released";
    }

    // The whole arrow (shown and hidden as one) and its two parts; children of the ball's aim
    // preview, reached by position because a hidden object cannot be found by name.
    engine::GameObject& Arrow() { return *game.Object("Ball/Flecha").child(0); }
    engine::GameObject& Shaft() { return *Arrow().child(0); }
    engine::GameObject& Head() { return *Arrow().child(1); }
    engine::GameObject& Golfer() { return game.Object("Personaje"); }
    engine::Animator& Swing() { return *Golfer().GetComponent<engine::Animator>(); }

    HeadlessGame game;
};

TEST(ShotInputDrag, DragsAtOrBelowTheMinimumAimNothingAndUseNoBall) {
    struct Case {
        float worldLength;
        bool aims;
    };
    // The effective drag is the world length / 1.5; at or below 0.2 nothing is aimed.
    for (const Case c : {Case{0.29f, false}, Case{0.31f, true}}) {
        SCOPED_TRACE(c.worldLength);
        HeadlessGame g;
        g.Start("Nivel1.1");
        ASSERT_TRUE(g.WaitShotPossible());
        const Vec2 start = g.BallPosition();
        g.Drag({-c.worldLength, 0.0f}, /*release=*/false);
        EXPECT_EQ(g.touch().golpear, c.aims);
        EXPECT_EQ(g.Object("Ball/Flecha").child(0)->activeSelf(), c.aims);
        g.Up();
        g.Wait(2.0);
        if (c.aims) {
            EXPECT_EQ(g.ball().DevuelveTiros(), 2);
        } else {
            EXPECT_EQ(g.ball().DevuelveTiros(), 3);
            EXPECT_FALSE(g.ball().DevuelveTiroRealizado());
            EXPECT_EQ(g.BallPosition(), start);
            EXPECT_TRUE(g.Object("Personaje").GetComponent<engine::Animator>()->IsInState("Idle"));
            EXPECT_TRUE(g.ShotPossible());
        }
    }
}

TEST_F(ShotInput, TheArrowPointsAlongTheShotAndTheGolferFacesIt) {
    struct Case {
        const char* what;
        Vec2 drag;           // world units
        Vec2 arrow;          // where the arrow points, in the world
        float golferScaleX;  // 1 faces right
        float effective;     // the shaft follows it, up to the longest drag
    };
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {"straight down", {0.0f, -1.5f}, {0.0f, 1.0f}, -1.0f, 1.0f},
        {"to the left", {-1.5f, 0.0f}, {1.0f, 0.0f}, 1.0f, 1.0f},
        {"to the right", {1.5f, 0.0f}, {-1.0f, 0.0f}, -1.0f, 1.0f},
        {"down and left", {-1.5f * d, -1.5f * d}, {d, d}, 1.0f, 1.0f},
        {"down and right, far past the limit", {4.0f * d, -4.0f * d}, {-d, d}, -1.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.Drag(c.drag, /*release=*/false);
        ASSERT_TRUE(Arrow().activeSelf());
        const Vec2 tail = Shaft().transform().position().xy();
        const Vec2 tip = Head().transform().position().xy();
        const Vec2 pointing = (tip - tail).Normalized();
        EXPECT_NEAR(pointing.x, c.arrow.x, 1e-3f);
        EXPECT_NEAR(pointing.y, c.arrow.y, 1e-3f);
        EXPECT_FLOAT_EQ(Golfer().transform().localScale().x, c.golferScaleX);
        // The shaft grows with the strength: push force x effective drag x 0.125.
        EXPECT_NEAR(Shaft().transform().localScale().x,
                    game.touch().pushForce * c.effective * 0.125f, 1e-3f);
        EXPECT_NEAR(Head().transform().localPosition().x,
                    Shaft().transform().localPosition().x + Shaft().transform().localScale().x,
                    1e-4f);
        // Back to the start: the shot is called off and the arrow goes.
        game.Move(game.ScreenOf(game.CameraCentre()));
        EXPECT_FALSE(game.touch().golpear);
        EXPECT_FALSE(Arrow().activeSelf());
        game.Up();
    }
    game.Wait(1.0);
    EXPECT_EQ(game.ball().DevuelveTiros(), 3);
}

TEST(ShotInputHit, TheBallIsPushedAtTheSwingsHitNotAtTheRelease) {
    struct Case {
        float effective;
        const char* swing;
    };
    // Push force 7: below a strength of 10 (effective drag 10/7) the golfer swings weakly.
    for (const Case c : {Case{1.0f, "GolpeDebil"}, Case{1.8f, "GolpeFuerte"}}) {
        SCOPED_TRACE(c.swing);
        HeadlessGame g;
        g.Start("Nivel1.1");
        ASSERT_TRUE(g.WaitShotPossible());
        const Vec2 tee = g.BallPosition();
        g.Shoot(30.0f, c.effective);
        const double released = g.now();
        EXPECT_TRUE(g.ball().DevuelveTiroRealizado());
        EXPECT_FALSE(g.Object("Ball/Flecha").child(0)->activeSelf());
        engine::Animator& swing = *g.Object("Personaje").GetComponent<engine::Animator>();
        bool swung = false;
        while (g.ball().DevuelveTiros() == 3 && g.now() < released + 2.0) {
            EXPECT_EQ(g.BallPosition(), tee) << "moved before the hit";
            EXPECT_TRUE(g.touch().golpear);
            g.Frame();
            swung = swung || swing.IsInState(c.swing);
        }
        ASSERT_EQ(g.ball().DevuelveTiros(), 2) << "no hit";
        EXPECT_TRUE(swung);
        // The swing's hit comes well after the release.
        EXPECT_GT(g.now() - released, 0.3);
        EXPECT_LT(g.now() - released, 0.8);
        EXPECT_FALSE(g.touch().golpear);
        const Vec2 v = g.ball()._rb2d->velocity();
        const float speed = g.touch().pushForce * c.effective;
        EXPECT_NEAR(v.Length(), speed, speed * 0.1f);
        EXPECT_NEAR(std::atan2(v.y, v.x) * engine::kRadToDeg, 30.0f, 4.0f);
        // One ball for the shot, however many frames the release was seen before the hit.
        ASSERT_TRUE(g.WaitShotOver());
        EXPECT_EQ(g.ball().DevuelveTiros(), 2);
    }
}

TEST_F(ShotInput, ASettledShotMovesRespawnAndTheGolferToTheBall) {
    game.Shoot(60.0f, 1.2f);
    ASSERT_TRUE(game.WaitShotOver());
    ASSERT_TRUE(game.ShotPossible());
    const Vec2 rest = game.BallPosition();
    EXPECT_GT(rest.x, 1.0f) << "the shot went nowhere";
    const Vec2 respawn = game.Object("Respawn").transform().position().xy();
    EXPECT_NEAR(respawn.x, rest.x, 1e-4f);
    EXPECT_NEAR(respawn.y, rest.y, 1e-4f);
    const engine::Vec3 golfer = Golfer().transform().position();
    EXPECT_NEAR(golfer.x, rest.x, 1e-4f);
    EXPECT_NEAR(golfer.y, rest.y, 1e-4f);
    EXPECT_EQ(game.ball().DevuelveTiros(), 2);
    EXPECT_FALSE(game.ball().DevuelveAnimacionGolpeHecha());
    EXPECT_TRUE(Swing().IsInState("Idle"));
}

TEST_F(ShotInput, TheNextShotWaitsForTheStopCheck) {
    game.Shoot(60.0f, 1.2f);
    ASSERT_TRUE(game.RunUntil([&] { return game.ball().DevuelveTiros() == 2; }, 2.0));
    // In flight: a drag is not taken up.
    game.Drag({-1.5f, 0.0f}, /*release=*/false);
    EXPECT_FALSE(game.touch().isDragging);
    EXPECT_FALSE(game.touch().golpear);
    game.Up();

    // At rest, while the stop check runs: still nothing.
    ASSERT_TRUE(game.RunUntil([&] { return game.ball().DevuelveComprobandoBolaParada(); }, 10.0));
    const int checkFrames = static_cast<int>(0.1 / kFrame);
    game.Down(game.ScreenOf(game.CameraCentre()));
    for (int i = 0; i < checkFrames && game.ball().DevuelveTiroRealizado(); ++i) {
        game.Move(game.ScreenOf(game.CameraCentre() + Vec2{-1.5f, 0.0f}));
        EXPECT_FALSE(game.touch().golpear);
        EXPECT_FALSE(game.Object("Ball/Flecha").child(0)->activeSelf());
    }
    game.Up();
    EXPECT_EQ(game.ball().DevuelveTiros(), 2);

    // Once the check has let go of the ball, a drag aims again.
    ASSERT_TRUE(game.WaitShotPossible(2.0));
    game.Drag({-1.5f, 0.0f}, /*release=*/false);
    EXPECT_TRUE(game.touch().golpear);
    EXPECT_TRUE(game.Object("Ball/Flecha").child(0)->activeSelf());
}

TEST_F(ShotInput, ADragWhilePausedIsIgnored) {
    struct Case {
        const char* what;
        void (game::CheckPause::*pause)();
        void (game::CheckPause::*resume)();
    };
    const Case cases[] = {
        {"the ball paused", &game::CheckPause::PausarBola, &game::CheckPause::RenaudarBola},
        {"the game paused", &game::CheckPause::PausarJuego, &game::CheckPause::RenaudarJuego},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::CheckPause* pause = game::CheckPause::Instance();
        ASSERT_NE(pause, nullptr);
        (pause->*c.pause)();
        game.Drag({-1.5f, 0.0f}, /*release=*/false);
        EXPECT_FALSE(game.touch().golpear);
        EXPECT_FALSE(Arrow().activeSelf());
        game.Up();
        (pause->*c.resume)();
        game.Wait(1.5);
        EXPECT_EQ(game.ball().DevuelveTiros(), 3);
        EXPECT_TRUE(game.ShotPossible());
    }
}

}  // namespace
