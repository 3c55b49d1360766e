// A window frame that comes late brings several pointer events at once: a drag whose events
// land together in one frame aims the shot the same drag spread over frames aims.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputScript.h"
#include "game/play/Ball.h"
#include "game/play/TouchBall.h"
#include "support/HeadlessGame.h"

namespace {

using engine::Vec2;
using scenario::HeadlessGame;

Vec2 ForceOf(const std::string& script) {
    HeadlessGame game;
    game.runtime().SetInputScript(engine::InputScript::Parse(script, "drag"));
    game.Start("Nivel1.1");
    game.Wait(3.0);
    EXPECT_TRUE(game.ball().DevuelveTiroRealizado());
    return game.touch().force;
}

// The times of a drag's press, two moves and release.
struct Grouping {
    const char* name;
    double down, move1, move2, up;
};
void PrintTo(const Grouping& g, std::ostream* os) {
    *os << g.name << ": down " << g.down << " s, moves " << g.move1 << " s and " << g.move2
        << " s, up " << g.up << " s";
}

std::string DragAt(const Grouping& g) {
    return "[{\"t\": " + std::to_string(g.down) +
           ", \"action\": \"down\", \"x\": 270, \"y\": 480},"
           "{\"t\": " +
           std::to_string(g.move1) +
           ", \"action\": \"move\", \"x\": 212, \"y\": 510},"
           "{\"t\": " +
           std::to_string(g.move2) +
           ", \"action\": \"move\", \"x\": 155, \"y\": 541},"
           "{\"t\": " +
           std::to_string(g.up) + ", \"action\": \"up\", \"x\": 155, \"y\": 541}]";
}

class DragSlowFrame : public testing::TestWithParam<Grouping> {};

TEST_P(DragSlowFrame, AimsAsTheDragSpreadOverFrames) {
    const Vec2 spread = ForceOf(DragAt({"spread", 2.0, 2.02, 2.04, 2.06}));
    const Vec2 together = ForceOf(DragAt(GetParam()));
    EXPECT_GT(spread.Length(), 1.0f);
    EXPECT_NEAR(together.x, spread.x, 1e-4f);
    EXPECT_NEAR(together.y, spread.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Groupings, DragSlowFrame,
    testing::Values(Grouping{"PressAndMovesInOneFrame", 2.0, 2.0, 2.0, 2.06},
                    // The finger's last move and its lift reach the game together: the shot
                    // goes where the finger left the screen, not where the last frame saw it.
                    Grouping{"LastMoveAndReleaseInOneFrame", 2.0, 2.02, 2.06, 2.06},
                    Grouping{"MovesAndReleaseInOneFrame", 2.0, 2.06, 2.06, 2.06},
                    Grouping{"TheWholeDragInOneFrame", 2.0, 2.0, 2.0, 2.0}),
    [](const testing::TestParamInfo<Grouping>& info) { return std::string(info.param.name); });

}  // namespace
