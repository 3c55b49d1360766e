// How a program that plays shots (the shot search, these tests) reads a shot's end through the
// game's shot play: holed, at rest with the next shot possible, or the last ball out.

#include <gtest/gtest.h>

#include <string>

#include "game/play/Ball.h"
#include "game/play/ShotPlay.h"
#include "support/HeadlessGame.h"

namespace {

using scenario::HeadlessGame;

struct End {
    bool holed = false;
    bool settled = false;
    bool outOfBalls = false;
    bool canShoot = false;
    bool operator==(const End&) const = default;
};

End Read(const game::ShotPlay& play) {
    return {play.Holed(), play.Settled(), play.OutOfBalls(), play.CanShoot()};
}

void PrintTo(const End& e, std::ostream* os) {
    *os << "{holed " << e.holed << ", settled " << e.settled << ", out of balls " << e.outOfBalls
        << ", can shoot " << e.canShoot << "}";
}

struct Case {
    const char* name;
    const char* scene;
    int balls;          // the stock when the shot starts
    bool winningInput;  // the hole's own input from tests/holes, else a short roll back
    End end;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class ShotEnds : public ::testing::TestWithParam<Case> {};

TEST_P(ShotEnds, AShotEndsAsExactlyOneOfItsEnds) {
    const Case& c = GetParam();
    HeadlessGame game;
    if (c.winningInput) {
        game.StartWithHoleInput(c.scene);
    } else {
        game.Start(c.scene);
    }
    ASSERT_TRUE(game.WaitShotPossible());
    game::Ball& ball = game.ball();
    ball.RestarTiro(ball.DevuelveTiros() - c.balls);
    const game::ShotPlay play = game.shots();
    if (!c.winningInput) game.Shoot(180.0f, 0.4f);
    ASSERT_TRUE(game.RunUntil([&] { return !play.CanShoot(); }, 3.0)) << "no shot";
    ASSERT_TRUE(
        game.RunUntil([&] { return play.Holed() || play.OutOfBalls() || play.CanShoot(); }, 20.0));
    EXPECT_EQ(Read(play), c.end);
}

const Case kCases[] = {
    {"HoledByItsInput", "Nivel1.2", 3, true, {.holed = true}},
    {"AtRestWithBallsLeft", "Nivel1.1", 3, false, {.settled = true, .canShoot = true}},
    // Past the first hole the last ball waits for the game-over panel, held where it lies.
    {"LastBallOutsideTheHole", "Nivel1.2", 1, false, {.outOfBalls = true}},
};

INSTANTIATE_TEST_SUITE_P(World1, ShotEnds, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
