// A hole plays the same whether it is the first scene of the run or loaded after others: the
// shot searches play each hole from a fresh start and a joined run plays it after the holes
// before it, so the same drag must leave the ball in the same place.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "support/HeadlessGame.h"

namespace {

using scenario::HeadlessGame;

engine::Vec2 RestAfterOneShot(HeadlessGame& game) {
    EXPECT_TRUE(game.WaitShotPossible());
    game.Shoot(40.0f, 0.55f);
    EXPECT_TRUE(game.WaitShotOver());
    return game.BallPosition();
}

TEST(HoleReplay, AShotEndsWhereItDoesFromAFreshStartWhateverFrameTheHoleLoadedOn) {
    // The cliffs' last hole: its ball rolls to rest on a slope, where the frame a physics step
    // falls on shows (one frame in three of the menu's ended elsewhere before).
    const std::string hole = "Nivel3.6";
    engine::Vec2 expected;
    {
        HeadlessGame fresh;
        fresh.Start(hole);
        expected = RestAfterOneShot(fresh);
    }
    for (int idle = 1; idle <= 6; ++idle) {
        HeadlessGame game;
        game.Start("MenuPrincipal");
        game.Frames(idle);
        game.world().LoadScene(hole);
        game.Frame();
        ASSERT_EQ(game.sceneName(), hole);
        const engine::Vec2 rest = RestAfterOneShot(game);
        EXPECT_EQ(rest.x, expected.x) << "loaded after " << idle << " frames of the menu";
        EXPECT_EQ(rest.y, expected.y) << "loaded after " << idle << " frames of the menu";
    }
}

}  // namespace
