// Aiming with the keys as a player does on a desktop: the arrow keys turn and size the same shot
// a drag makes, and the confirm key is the release. A hole played with keys and played with a
// drag of the same aim ends the same way.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "game/level/GameControl.h"
#include "game/play/Ball.h"
#include "game/play/HoleAndLimits.h"
#include "game/play/TouchBall.h"
#include "game/state/DataManager.h"
#include "support/HeadlessGame.h"

namespace {

namespace fs = std::filesystem;
using engine::Button;
using engine::Vec2;
using scenario::HeadlessGame;

void PressKey(HeadlessGame& game, Button button, int times = 1) {
    for (int i = 0; i < times; ++i)
        game.PressKey(button);
}

struct Aim {
    float angle = 0.0f;  // flight direction, degrees
    float effective = 0.0f;
};

// Taps the keys that bring the key aim to `target` on its grid (a degree, a power step) and
// confirms; returns the aim it shot.
Aim KeyShot(HeadlessGame& game, Aim target) {
    game::TouchBall& touch = game.touch();
    if (!touch.keyAiming()) PressKey(game, Button::Confirm);  // shows the aim, shoots nothing
    EXPECT_TRUE(touch.keyAiming());
    EXPECT_FALSE(game.ball().DevuelveTiroRealizado());
    const game::KeyAim& aim = touch.keyAim();
    const int turn = static_cast<int>(std::lround(
        std::remainder(target.angle - aim.angleDeg(), 360.0f) / game::KeyAim::kTurnStepDeg));
    PressKey(game, turn > 0 ? Button::Left : Button::Right, std::abs(turn));
    const int power =
        static_cast<int>(std::lround((target.effective - aim.effective()) / aim.powerStep()));
    PressKey(game, power > 0 ? Button::Up : Button::Down, std::abs(power));
    const Aim shot{aim.angleDeg(), aim.effective()};
    EXPECT_TRUE(touch.golpear);
    PressKey(game, Button::Confirm);
    EXPECT_TRUE(game.ball().DevuelveTiroRealizado());
    return shot;
}

struct Played {
    bool holed = false;
    int shots = 0;
    int score = -2;
    std::vector<Aim> aims;         // as the shot input took them
    std::vector<Vec2> impulses;    // the force of each shot
    std::vector<Vec2> restPoints;  // where each shot left the ball
};

// Plays shots until the hole has the ball; `shoot` aims and releases shot `i`.
Played Play(HeadlessGame& game, const std::string& scene, int maxShots,
            const std::function<void(int)>& shoot) {
    Played p;
    const int parte = game.level().parte;
    for (int i = 0; i < maxShots && !game.hole().hoyoHecho; ++i) {
        if (!game.WaitShotPossible()) break;
        shoot(i);
        p.aims.push_back(
            {std::atan2(game.touch().direction.y, game.touch().direction.x) * engine::kRadToDeg,
             game.touch().distance});
        p.impulses.push_back(game.touch().force);
        EXPECT_TRUE(game.WaitShotOver());
        p.restPoints.push_back(game.BallPosition());
    }
    EXPECT_EQ(game.sceneName(), scene);
    p.holed = game.hole().hoyoHecho;
    p.shots = game.ball().DevuelveTirosMax() - game.ball().DevuelveTiros();
    if (p.holed && game.RunUntil([&] { return game.store().DevuelvePuntuacion(parte) != -2; }, 5.0))
        p.score = game.store().DevuelvePuntuacion(parte);
    return p;
}

// The aims of the hole's winning drags (tests/holes), as the shot input took them.
Played PlayWinningDrags(const std::string& scene) {
    HeadlessGame game;
    game.StartWithHoleInput(scene);
    Played p;
    const int parte = game.level().parte;
    bool released = false;
    game.RunUntil(
        [&] {
            const bool now = game.ball().DevuelveTiroRealizado() && game.touch().golpear;
            if (now && !released) {
                p.aims.push_back({std::atan2(game.touch().direction.y, game.touch().direction.x) *
                                      engine::kRadToDeg,
                                  game.touch().distance});
            }
            released = now;
            return game.hole().hoyoHecho;
        },
        40.0);
    p.holed = game.hole().hoyoHecho;
    p.shots = game.ball().DevuelveTirosMax() - game.ball().DevuelveTiros();
    if (game.RunUntil([&] { return game.store().DevuelvePuntuacion(parte) != -2; }, 5.0))
        p.score = game.store().DevuelvePuntuacion(parte);
    return p;
}

TEST(KeyAimHoles, AKeyShotAndADragOfTheSameAimHoleTheHoleWithTheSameScore) {
    for (const char* scene : {"Nivel1.1", "Nivel1.2", "Nivel1.3"}) {
        SCOPED_TRACE(scene);
        const Played drags = PlayWinningDrags(scene);
        ASSERT_TRUE(drags.holed) << "the winning input no longer holes";
        ASSERT_FALSE(drags.aims.empty());

        Played keys;
        {
            HeadlessGame game;
            game.Start(scene);
            keys = Play(game, scene, static_cast<int>(drags.aims.size()),
                        [&](int i) { KeyShot(game, drags.aims[static_cast<std::size_t>(i)]); });
        }
        ASSERT_EQ(keys.aims.size(), drags.aims.size());
        for (std::size_t i = 0; i < keys.aims.size(); ++i) {
            // On the keys' grid: within half a degree and half a power step of the drag.
            EXPECT_NEAR(keys.aims[i].angle, drags.aims[i].angle, 0.5f + 1e-3f);
            EXPECT_NEAR(keys.aims[i].effective, drags.aims[i].effective, 0.025f + 1e-3f);
        }

        // A drag of exactly the keys' aims.
        Played same;
        {
            HeadlessGame game;
            game.Start(scene);
            same = Play(game, scene, static_cast<int>(keys.aims.size()), [&](int i) {
                const Aim a = keys.aims[static_cast<std::size_t>(i)];
                game.Shoot(a.angle, a.effective);
            });
        }
        EXPECT_TRUE(keys.holed);
        EXPECT_TRUE(same.holed);
        EXPECT_EQ(keys.shots, drags.shots);
        EXPECT_EQ(same.shots, keys.shots);
        EXPECT_EQ(keys.score, drags.score);
        EXPECT_EQ(same.score, keys.score);
        ASSERT_EQ(same.impulses.size(), keys.impulses.size());
        for (std::size_t i = 0; i < keys.impulses.size(); ++i) {
            // The drag passes through screen pixels, the keys do not: the same flight, to the
            // rounding of a pixel.
            EXPECT_NEAR(same.impulses[i].x, keys.impulses[i].x, 1e-3f);
            EXPECT_NEAR(same.impulses[i].y, keys.impulses[i].y, 1e-3f);
            EXPECT_NEAR(same.restPoints[i].x, keys.restPoints[i].x, 0.05f);
            EXPECT_NEAR(same.restPoints[i].y, keys.restPoints[i].y, 0.05f);
        }
    }
}

class KeyAimLevel : public ::testing::Test {
  protected:
    void SetUp() override {
        game.Start("Nivel1.1");
        ASSERT_TRUE(game.WaitShotPossible()) << "the ball is never released";
    }
    engine::GameObject& Arrow() { return *game.Object("Ball/Flecha").child(0); }
    HeadlessGame game;
};

TEST_F(KeyAimLevel, TheArrowFollowsTheKeysAndThePowerStopsAtTheLongestDrag) {
    PressKey(game, Button::Right);
    EXPECT_TRUE(game.touch().keyAiming());
    EXPECT_TRUE(Arrow().activeSelf());
    EXPECT_FALSE(game.ball().DevuelveTiroRealizado());
    // Held for ten seconds: the power ends at the longest drag, as a drag far past it does.
    game.Key(Button::Up, true);
    game.Wait(10.0);
    game.Key(Button::Up, false);
    EXPECT_FLOAT_EQ(game.touch().distance, game.touch().maxDistance);
    const Vec2 keysForce = game.touch().force;
    EXPECT_NEAR(keysForce.Length(), game.touch().maxDistance * game.touch().pushForce, 1e-4f);
    EXPECT_EQ(game.ball().DevuelveTiros(), 3);
}

TEST_F(KeyAimLevel, APointerPressTakesTheAimOverAndAPressOnAButtonFiresNothing) {
    PressKey(game, Button::Up, 3);
    ASSERT_TRUE(game.touch().golpear);
    // The pause button under the pointer while the keys aim: the pause, not the keys' shot.
    game.Tap("Level/CanvasPausa/BotonPausa");
    game.Wait(0.5);  // the panel comes up
    EXPECT_FALSE(game.touch().keyAiming());
    EXPECT_FALSE(game.touch().golpear);
    EXPECT_FALSE(Arrow().activeSelf());
    game.Tap("Level/CanvasPausa/BotonPausaResume");
    game.Wait(2.0);
    EXPECT_FALSE(game.ball().DevuelveTiroRealizado());
    EXPECT_EQ(game.ball().DevuelveTiros(), 3);
    // Keys held while a drag goes on leave the drag alone; the drag's release shoots.
    game.Key(Button::Left, true);
    game.Drag(HeadlessGame::DragFor(30.0f, 1.0f), /*release=*/false);
    EXPECT_FALSE(game.touch().keyAiming());
    EXPECT_NEAR(std::atan2(game.touch().direction.y, game.touch().direction.x) * engine::kRadToDeg,
                30.0f, 0.5f);
    game.Up();
    game.Key(Button::Left, false);
    EXPECT_TRUE(game.ball().DevuelveTiroRealizado());
    ASSERT_TRUE(game.WaitShotOver());
    EXPECT_EQ(game.ball().DevuelveTiros(), 2);
}

TEST_F(KeyAimLevel, PausedKeysNeitherAimNorShoot) {
    PressKey(game, Button::Left, 2);
    const float angle = game.touch().keyAim().angleDeg();
    game.Escape();
    game.Wait(0.5);  // the panel comes up
    ASSERT_EQ(game.world().time().timeScale, 0.0f);
    // Under the pause the arrows walk the panel's buttons (focus_ring_test), not the aim.
    PressKey(game, Button::Left, 5);
    EXPECT_FLOAT_EQ(game.touch().keyAim().angleDeg(), angle);
    EXPECT_FALSE(game.ball().DevuelveTiroRealizado());
    game.Escape();
    game.Frame();
    ASSERT_EQ(game.world().time().timeScale, 1.0f);
    EXPECT_TRUE(game.touch().keyAiming());  // the aim waited through the pause
    PressKey(game, Button::Confirm);
    EXPECT_TRUE(game.ball().DevuelveTiroRealizado());
}

TEST(KeyAimScript, AnInputFileOfKeysPlaysTheShot) {
    HeadlessGame game;
    // Show the aim, one step of power, shoot.
    game.runtime().SetInputScript(engine::InputScript::Parse(R"([
        {"t": 3.0, "action": "keydown", "key": "confirm"},
        {"t": 3.1, "action": "keyup", "key": "confirm"},
        {"t": 3.2, "action": "keydown", "key": "up"},
        {"t": 3.3, "action": "keyup", "key": "up"},
        {"t": 3.4, "action": "keydown", "key": "confirm"},
        {"t": 3.5, "action": "keyup", "key": "confirm"}
    ])",
                                                             "keys"));
    game.Start("Nivel1.1");
    game.Wait(3.45);
    EXPECT_TRUE(game.ball().DevuelveTiroRealizado());
    EXPECT_NEAR(game.touch().distance, 1.05f, 1e-4f);
    EXPECT_NEAR(std::atan2(game.touch().direction.y, game.touch().direction.x) * engine::kRadToDeg,
                45.0f, 1e-3f);
}

}  // namespace
