// The level list's holes ("Level1.1" to "Level3.1") are each a sequence of one hole: holing out
// records the score and starts no next hole, and the pause still leads back to the menu, so a
// finished hole of the list is never a dead end.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/input/InputScript.h"
#include "game/level/GameControl.h"
#include "game/play/HoleAndLimits.h"
#include "game/state/DataManager.h"
#include "support/HeadlessGame.h"

namespace {

namespace fs = std::filesystem;
using scenario::HeadlessGame;

class LevelList : public ::testing::TestWithParam<const char*> {};

TEST_P(LevelList, AHoleRecordsItsScoreStaysAndThePauseLeadsToTheMenu) {
    const std::string scene = GetParam();
    HeadlessGame game;
    game.runtime().SetInputScript(engine::InputScript::Load(fs::path(MINIGOLF_SOURCE_ROOT) /
                                                            "tests" / "holes" / (scene + ".json")));
    game.Start(scene);
    EXPECT_LE(game.level().numeroPartes, 1);
    ASSERT_TRUE(game.RunUntil([&] { return game.hole().hoyoHecho; }, 30.0));
    ASSERT_TRUE(game.RunUntil([&] { return game.store().DevuelvePuntuacion(1) != -2; }, 5.0));

    // No next hole comes.
    game.Wait(4.0);
    EXPECT_EQ(game.sceneName(), scene);
    EXPECT_FALSE(game.world().sceneLoadPending());

    game.Tap("Level/CanvasPausa/BotonPausa");
    game.Wait(1.0);
    game.Tap("Level/CanvasPausa/BotonVolverMenu");
    EXPECT_TRUE(game.RunUntil([&] { return game.sceneName() == "MenuPrincipal"; }, 5.0));
}

INSTANTIATE_TEST_SUITE_P(Holes, LevelList, ::testing::Values("Level1.1", "Level2.1", "Level3.1"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
