// Taps on UI elements by name, through the scenario helper and through the program's input
// script, and the object dump of the report.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/World.h"
#include "scenarios/support/HeadlessGame.h"

namespace {

using engine::InputScript;
using scenario::HeadlessGame;

TEST(TapByName, TheHelperPausesAndResumesARealHole) {
    HeadlessGame game;
    game.Start("Nivel1.1");
    game.Wait(1.0);
    game.Tap("BotonPausa");
    game.Wait(1.0);  // the panel comes in on the real clock
    EXPECT_EQ(game.world().time().timeScale, 0.0);
    game.Tap("CanvasPausa/BotonPausaResume");
    game.Wait(0.5);
    EXPECT_EQ(game.world().time().timeScale, 1.0);
    EXPECT_TRUE(game.missedTargets().empty());
}

TEST(TapByName, TheHelperReportsATargetThatIsNotThere) {
    HeadlessGame game;
    game.Start("Nivel1.1");
    game.Wait(0.5);
    // The resume button is only there while paused; the pause button has no such ancestor.
    EXPECT_FALSE(game.TryTap("BotonPausaResume"));
    EXPECT_THROW(game.Tap("CanvasGameOver/BotonPausa"), std::runtime_error);
    EXPECT_TRUE(game.Logged("Input target not found: CanvasGameOver/BotonPausa"));
    ASSERT_EQ(game.missedTargets().size(), 2u);
    EXPECT_EQ(game.missedTargets()[0].target, "BotonPausaResume");
    EXPECT_EQ(game.missedTargets()[1].target, "CanvasGameOver/BotonPausa");
    EXPECT_GT(game.missedTargets()[1].t, game.missedTargets()[0].t);
    EXPECT_EQ(game.world().time().timeScale, 1.0) << "a missed tap pressed nothing";
}

}  // namespace
