// What follows a hole: the score by the table in the hole's slot and the next hole; the world
// again when the last ball stops on its first holes; nothing after the last hole.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "game/level/GameControl.h"
#include "game/level/ScoreTable.h"
#include "game/play/Ball.h"
#include "game/play/HoleAndLimits.h"
#include "game/play/TouchBall.h"
#include "game/state/DataManager.h"
#include "support/HeadlessGame.h"

namespace {

using engine::Vec2;
using scenario::HeadlessGame;

constexpr double kFrame = 1.0 / 60.0;

// A short roll, back and forth so that the ball stays near the tee.
void ShortRoll(HeadlessGame& game, int shot) {
    ASSERT_TRUE(game.WaitShotPossible());
    game.Shoot(shot % 2 == 0 ? 180.0f : 0.0f, 0.35f);
    ASSERT_TRUE(game.WaitShotOver());
}

// A weak shot whose ball is carried over the cup once it is hit, and drops in.
void HoleOut(HeadlessGame& game) {
    ASSERT_TRUE(game.WaitShotPossible());
    const int before = game.ball().DevuelveTiros();
    game.Shoot(0.0f, 0.35f);
    ASSERT_TRUE(game.RunUntil([&] { return game.ball().DevuelveTiros() < before; }, 2.0));
    game.Place(game.hole().transform().position().xy() + Vec2{0.0f, 0.4f});
    ASSERT_TRUE(game.RunUntil([&] { return game.hole().hoyoHecho; }, 2.0));
}

struct Result {
    int shots;
    int value;  // what the hole's slot records
    const char* log;
    const char* name;  // the score name shown
};

class HoleResult : public ::testing::TestWithParam<Result> {};

TEST_P(HoleResult, IsRecordedByTheTableAndTheNextHoleFollows) {
    const Result& r = GetParam();
    HeadlessGame game;
    game.Start("Nivel1.1");
    for (int i = 0; i + 1 < r.shots; ++i)
        ShortRoll(game, i);
    HoleOut(game);
    const double holed = game.now();
    EXPECT_TRUE(game.ball().DevuelveHoyoHecho());
    EXPECT_TRUE(game.ball().DevuelvePausado());
    const int tiros = game.ball().DevuelveTiros();
    ASSERT_EQ(tiros, game.ball().DevuelveTirosMax() - r.shots);

    const game::Puntuacion score = game::CalcularPuntuacion(tiros, game.ball().DevuelveTirosMax());
    const int slot = game.level().parte;  // the store's slot parte - 1
    const double recordAt = 0.35 + score.espera;
    ASSERT_TRUE(
        game.RunUntil([&] { return game.store().DevuelvePuntuacion(slot) != -2; }, recordAt + 0.5));
    EXPECT_NEAR(game.now() - holed, recordAt, 1.5 * kFrame);
    EXPECT_EQ(game.store().DevuelvePuntuacion(slot), r.value);
    EXPECT_EQ(game.store().DevuelvePuntuaciones()[0], r.value);
    EXPECT_TRUE(game.Logged(r.log));
    EXPECT_TRUE(game.Object(std::string("CanvasPuntuacion/Puntuaciones/") + r.name).activeSelf());
    EXPECT_EQ(game.store().DevuelveHolesInOne(), r.value == -1 ? 1 : 0);
    EXPECT_TRUE(game.store().primerNivelCompletado);

    // 0.15 s later the next hole is asked for, behind the closing cover, which holds clear for
    // 0.6 s so the score name is seen whole before it fades in.
    const double recorded = game.now();
    ASSERT_TRUE(game.RunUntil([&] { return game.sceneName() == "Nivel1.2"; }, 2.0));
    EXPECT_GT(game.now() - recorded, 0.15);
    EXPECT_LT(game.now() - recorded, 0.15 + 0.6 + 0.45 + 0.2);
    EXPECT_EQ(game.level().parte, 2);
    EXPECT_EQ(game.ball().DevuelveTiros(), game.ball().DevuelveTirosMax());
    // The store and its scores outlive the scene.
    EXPECT_EQ(game.store().DevuelvePuntuacion(1), r.value);
    EXPECT_EQ(game.store().DevuelvePuntuacion(2), -2);
}

// A hole in one comes first: with three balls, one shot is not an eagle.
void PrintTo(const Result& r, std::ostream* os) {
    *os << r.log << ", shots: " << r.shots;
}

INSTANTIATE_TEST_SUITE_P(ThreeBalls, HoleResult,
                         ::testing::Values(Result{1, -1, "Ace", "ACE"},
                                           Result{2, 1, "Birdie", "BIRDIE"},
                                           Result{3, 0, "Par", "PAR"}),
                         [](const auto& info) {
                             return std::string(info.param.log) + "In" +
                                    std::to_string(info.param.shots);
                         });

TEST(LastHole, TheGameStaysOnItAfterTheScore) {
    HeadlessGame game;
    game.Start("Nivel1.3");
    HoleOut(game);
    const int slot = game.level().parte;
    ASSERT_EQ(slot, game.level().numeroPartes);
    ASSERT_TRUE(game.RunUntil([&] { return game.store().DevuelvePuntuacion(slot) != -2; }, 4.0));
    EXPECT_EQ(game.store().DevuelvePuntuacion(slot), -1);
    const std::uint64_t ball = game.ball().gameObject().id();
    game.Wait(5.0);
    EXPECT_EQ(game.sceneName(), "Nivel1.3");
    EXPECT_FALSE(game.world().sceneLoadPending());
    EXPECT_EQ(game.ball().gameObject().id(), ball);
    EXPECT_TRUE(game.ball().DevuelvePausado());
}

TEST(LastBall, StoppingOnTheFirstHoleOfTheWorldStartsTheWorldAgain) {
    HeadlessGame game;
    game.Start("Nivel1.1");
    ASSERT_LE(game.level().index, 1.0f);
    const std::uint64_t first = game.ball().gameObject().id();
    const int stock = game.ball().DevuelveTirosMax();
    for (int i = 0; i < stock; ++i)
        ShortRoll(game, i);
    EXPECT_EQ(game.ball().DevuelveTiros(), 0);
    EXPECT_FALSE(game.ball().DevuelveHoyoHecho());
    // The stop check finds no ball left: the first hole of the world again, behind the fade.
    ASSERT_TRUE(game.RunUntil([&] { return game.ball().gameObject().id() != first; }, 2.0));
    EXPECT_EQ(game.sceneName(), game.level().primerLevel);
    EXPECT_EQ(game.sceneName(), "Nivel1.1");
    EXPECT_EQ(game.ball().DevuelveTiros(), stock);
    EXPECT_EQ(game.store().DevuelvePuntuacion(1), -2);
    // One load, however often the check asked for it.
    const std::uint64_t second = game.ball().gameObject().id();
    game.Wait(1.0);
    EXPECT_EQ(game.ball().gameObject().id(), second);
}

TEST(LastBall, StoppingOnALaterHolePausesTheBallAndStays) {
    HeadlessGame game;
    game.Start("Nivel1.2");
    ASSERT_GT(game.level().index, 1.0f);
    const std::uint64_t ball = game.ball().gameObject().id();
    for (int i = 0; i < game.ball().DevuelveTirosMax(); ++i)
        ShortRoll(game, i);
    game.Wait(3.0);
    EXPECT_EQ(game.ball().gameObject().id(), ball);
    EXPECT_EQ(game.ball().DevuelveTiros(), 0);
    EXPECT_TRUE(game.ball().DevuelvePausado());
    EXPECT_FALSE(game.world().sceneLoadPending());
    // No shot can start.
    game.Drag({-1.5f, 0.0f}, /*release=*/false);
    EXPECT_FALSE(game.touch().golpear);
}

}  // namespace
