// A phone's screen may refresh 20, 60 or 144 times a second, and a browser's frames never come
// exactly on time: a hole's winning input plays the same shots to the same cup at any pace.
#include <gtest/gtest.h>

#include <string>

#include "game/play/Ball.h"
#include "game/play/TouchBall.h"
#include "support/HeadlessGame.h"

namespace {

using engine::Vec2;
using scenario::HeadlessGame;

struct Pace {
    const char* name;
    double frame;   // seconds a frame
    double uneven;  // each frame of three is this share shorter, the next as much longer
};
void PrintTo(const Pace& p, std::ostream* os) {
    *os << p.name << ": frames of " << p.frame * 1000.0 << " ms, uneven by " << p.uneven * 100.0
        << " %";
}

struct Played {
    bool holed = false;
    int ballsLeft = 0;
    Vec2 force;      // the last shot's push
    Vec2 firstRest;  // where the first shot came to rest
};

Played Play(const std::string& hole, const Pace& pace) {
    HeadlessGame game;
    game.StartWithHoleInput(hole);
    Played out;
    bool rested = false;
    for (int i = 0; game.now() < 30.0; ++i) {
        game.runtime().Frame(pace.frame * (1.0 + pace.uneven * (i % 3 - 1)));
        if (!rested && game.ball().DevuelveTiros() < game.ball().DevuelveTirosMax() &&
            game.ShotPossible()) {
            rested = true;
            out.firstRest = game.BallPosition();
        }
        if (game.ball().DevuelveHoyoHecho()) break;
    }
    out.holed = game.ball().DevuelveHoyoHecho();
    out.ballsLeft = game.ball().DevuelveTiros();
    out.force = game.touch().force;
    return out;
}

class ShotFrameRate : public testing::TestWithParam<Pace> {};

TEST_P(ShotFrameRate, TheRecordedInputHolesAsAtSixtyFrames) {
    // Two shots: the tee shot's roll and the putt from where it stopped.
    const Played steady = Play("Nivel1.1", {"steady", 1.0 / 60.0, 0.0});
    ASSERT_TRUE(steady.holed);
    const Played paced = Play("Nivel1.1", GetParam());
    EXPECT_TRUE(paced.holed);
    EXPECT_EQ(paced.ballsLeft, steady.ballsLeft);
    EXPECT_NEAR(paced.firstRest.x, steady.firstRest.x, 1e-3f);
    EXPECT_NEAR(paced.firstRest.y, steady.firstRest.y, 1e-3f);
    EXPECT_NEAR(paced.force.x, steady.force.x, 1e-3f);
    EXPECT_NEAR(paced.force.y, steady.force.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Paces, ShotFrameRate,
    testing::Values(Pace{"Twenty", 1.0 / 20.0, 0.0}, Pace{"Thirty", 1.0 / 30.0, 0.0},
                    Pace{"OneFortyFour", 1.0 / 144.0, 0.0}, Pace{"SixtyUneven", 1.0 / 60.0, 0.3},
                    Pace{"TwentyUneven", 1.0 / 20.0, 0.3}),
    [](const testing::TestParamInfo<Pace>& info) { return std::string(info.param.name); });

}  // namespace
