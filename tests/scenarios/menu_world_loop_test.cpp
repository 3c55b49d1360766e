// The whole loop of a world, headless, played by one input of taps by name and shots
// (tests/worlds/menu-world1.json): the menu, world 1's three holes, the world-complete panel,
// the rate prompt closed without rating, which goes on to world 2's first hole, and back to the
// menu from its pause, which now opens the selection on world index 1 over its backdrop.
//
// The input is made by tools/world_input from the holes' inputs and the taps around them;
// after a hole or a panel changes, make it again:
//   MINIGOLF_SCENE_PATH=tests/fixtures/scenes build/tools/world_input
//     --career CarreraTutorialVisto MenuPrincipal=tests/worlds/menu-start.json Nivel1.1
//     Nivel1.2 Nivel1.3=tests/holes/Nivel1.3.json,tests/worlds/world1-end.json
//     Nivel2.1=tests/worlds/world2-pause-menu.json MenuPrincipal=tests/worlds/menu-again.json
//     > tests/worlds/menu-world1.json

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/screens/menu/SeleccionMundoController.h"
#include "game/state/DataManager.h"
#include "game/state/GameData.h"
#include "game/state/SaveFile.h"
#include "support/HeadlessGame.h"

namespace {

namespace fs = std::filesystem;
using scenario::HeadlessGame;

const fs::path kLoop = fs::path(MINIGOLF_SOURCE_ROOT) / "tests/worlds/menu-world1.json";

bool Active(HeadlessGame& game, const std::string& path) {
    return game.world().Find(path) != nullptr;
}

TEST(MenuWorldLoop, MenuWorldOneRatePromptNextWorldAndBackToTheMenu) {
    HeadlessGame game;
    // Someone back for a second go: the first tutorial is behind them, as for the input's
    // maker (CarreraTutorialVisto).
    game::GameData career;
    career._tutorial1Mostrado = true;
    ASSERT_TRUE(game::SaveFile(game.dataFolder()).Save(career));
    const engine::InputScript input = engine::InputScript::Load(kLoop);
    game.runtime().SetInputScript(input);
    game.Start("MenuPrincipal");

    ASSERT_TRUE(game.RunUntil([&] { return Active(game, "CanvasSeleccionCampo/Ventana"); }, 2.0))
        << "the field selection never opened";
    for (const std::string hole : {"Nivel1.1", "Nivel1.2", "Nivel1.3"}) {
        ASSERT_TRUE(game.RunUntil([&] { return game.sceneName() == hole; }, 20.0))
            << hole << " never came; " << game.sceneName() << " at " << game.now() << " s";
    }
    ASSERT_TRUE(
        game.RunUntil([&] { return Active(game, "CanvasLevelComplete/BotonSiguiente"); }, 20.0))
        << "the world-complete panel never offered the next world";
    EXPECT_EQ(game.store().mundo, 1);

    ASSERT_TRUE(game.RunUntil([&] { return Active(game, "CanvasRate/Ventana"); }, 10.0))
        << "no rate prompt after the next button";
    ASSERT_TRUE(game.RunUntil([&] { return game.sceneName() == "Nivel2.1"; }, 10.0))
        << "closing the prompt never led to the next world";
    EXPECT_FALSE(game.store().rateMostrado);

    ASSERT_TRUE(game.RunUntil([&] { return game.sceneName() == "MenuPrincipal"; }, 10.0))
        << "the pause's menu button never led back";
    ASSERT_TRUE(game.RunUntil([&] { return Active(game, "CanvasSeleccionCampo/Ventana"); }, 5.0));
    game.Wait(0.5);

    // The menu has moved on to world index 1: its backdrop and the selection.
    engine::GameObject& fondo = game.Object("FondoMenu");
    for (std::size_t i = 0; i < fondo.childCount(); ++i)
        EXPECT_EQ(fondo.child(i)->activeSelf(), i == 1) << "backdrop " << i;
    const auto& selector = *game.Object("CanvasSeleccionCampo/Ventana/Selector")
                                .GetComponent<game::SeleccionMundoController>();
    EXPECT_EQ(selector.DevuelveMundoSeleccionado(), 1);
    EXPECT_EQ(game.Object("Selector/TituloMundo").GetComponent<engine::Text>()->text, "AMATEUR");
    EXPECT_FLOAT_EQ(game.Object("BotonMundoAnterior/Imagen").GetComponent<engine::Image>()->color.a,
                    1.0f);
    EXPECT_FLOAT_EQ(
        game.Object("BotonMundoSiguiente/Imagen").GetComponent<engine::Image>()->color.a, 0.35f);

    // Every tap of the input found what it named.
    ASSERT_NE(game.runtime().inputScript(), nullptr);
    EXPECT_EQ(game.runtime().inputScript()->missedTargets(),
              std::vector<engine::InputScript::Miss>{});
    EXPECT_GE(game.now(), input.events().back().t) << "the input was played to its end";
}

}  // namespace
