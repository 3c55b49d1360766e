// A window frame that comes late brings several pointer events at once: a drag whose press
// and first moves land in one frame aims the shot a drag spread over frames aims.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputScript.h"
#include "game/play/Ball.h"
#include "game/play/TouchBall.h"
#include "scenarios/support/HeadlessGame.h"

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

TEST(DragSlowFrame, APressAndItsMovesInOneFrameAimAsAcrossFrames) {
    const Vec2 spread = ForceOf(R"([
        {"t": 2.0, "action": "down", "x": 270, "y": 480},
        {"t": 2.02, "action": "move", "x": 212, "y": 510},
        {"t": 2.04, "action": "move", "x": 155, "y": 541},
        {"t": 2.06, "action": "up", "x": 155, "y": 541}])");
    const Vec2 together = ForceOf(R"([
        {"t": 2.0, "action": "down", "x": 270, "y": 480},
        {"t": 2.0, "action": "move", "x": 212, "y": 510},
        {"t": 2.0, "action": "move", "x": 155, "y": 541},
        {"t": 2.06, "action": "up", "x": 155, "y": 541}])");
    EXPECT_GT(spread.Length(), 1.0f);
    EXPECT_NEAR(together.x, spread.x, 1e-4f);
    EXPECT_NEAR(together.y, spread.y, 1e-4f);
}

}  // namespace
