// Menus walked with keys only: the focus ring shows on the first key, moves between the buttons
// of the front-most panel and presses the focused one as a tap does.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"
#include "game/level/CheckPause.h"
#include "game/play/Ball.h"
#include "game/play/TouchBall.h"
#include "support/HeadlessGame.h"

namespace {

using engine::Button;
using scenario::HeadlessGame;

std::string Focused(HeadlessGame& game) {
    auto* ui = game.world().GetSystem<engine::UISystem>();
    engine::GameObject* object = ui ? ui->focus().focused(game.world()) : nullptr;
    return object ? object->name() : "";
}

TEST(FocusRing, WalksTheMainMenuAndStartsWorldOneWithKeysOnly) {
    HeadlessGame game;
    game.Start("MenuPrincipal");
    game.Wait(1.0);
    EXPECT_EQ(Focused(game), "");  // no ring before a key
    // The first key shows the ring on the button nearest the middle, and presses nothing.
    game.PressKey(Button::Confirm);
    EXPECT_EQ(Focused(game), "BotonComenzar");
    struct Step {
        Button key;
        const char* focused;
    };
    const Step walk[] = {
        {Button::Left, "BotonSeleccionBolas"}, {Button::Left, "BotonSeleccionBolas"},  // the edge
        {Button::Right, "BotonComenzar"},      {Button::Down, "BotonUpgradeCharacter"},
        {Button::Up, "BotonComenzar"},
    };
    for (const Step& s : walk) {
        game.PressKey(s.key);
        EXPECT_EQ(Focused(game), s.focused);
    }
    EXPECT_EQ(game.sceneName(), "MenuPrincipal");
    game.PressKey(Button::Confirm);  // the field selection opens over the menu
    game.Wait(0.5);
    // The menu's buttons lie behind the panel now: the ring is gone until a key brings it
    // onto the panel's own buttons.
    EXPECT_EQ(Focused(game), "");
    game.PressKey(Button::Down);
    EXPECT_NE(Focused(game), "");
    EXPECT_NE(Focused(game), "BotonComenzar");
    for (int i = 0; i < 3 && Focused(game) != "BotonIniciarJuego"; ++i)
        game.PressKey(Button::Down);
    ASSERT_EQ(Focused(game), "BotonIniciarJuego");
    game.PressKey(Button::Confirm);
    ASSERT_TRUE(game.RunUntil([&] { return game.sceneName() == "Nivel1.1"; }, 3.0));
}

TEST(FocusRing, BackClosesTheFrontPanelThroughItsCloseButton) {
    HeadlessGame game;
    game.Start("MenuPrincipal");
    game.Wait(1.0);
    game.PressKey(Button::Back);  // nothing to close: nothing happens
    game.Wait(0.5);
    EXPECT_FALSE(game.world().Find("CanvasSeleccionCampo/Ventana/BotonIniciarJuego"));
    game.PressKey(Button::Confirm);
    game.PressKey(Button::Confirm);
    game.Wait(0.5);
    ASSERT_TRUE(game.world().Find("CanvasSeleccionCampo/Ventana/BotonIniciarJuego"));
    game.PressKey(Button::Back);
    ASSERT_TRUE(game.RunUntil(
        [&] { return !game.world().Find("CanvasSeleccionCampo/Ventana/BotonIniciarJuego"); }, 2.0));
    // Back on the menu again: the start button is reachable and starts as before.
    game.PressKey(Button::Confirm);
    EXPECT_EQ(Focused(game), "BotonComenzar");
}

TEST(FocusRing, APointerPressHidesTheRing) {
    HeadlessGame game;
    game.Start("MenuPrincipal");
    game.Wait(1.0);
    game.PressKey(Button::Confirm);
    ASSERT_EQ(Focused(game), "BotonComenzar");
    game.TapAt({20.0f, 940.0f});
    EXPECT_EQ(Focused(game), "");
}

TEST(FocusRing, InAHoleTheArrowsAimUntilThePausePanelIsUp) {
    HeadlessGame game;
    game.Start("Nivel1.1");
    ASSERT_TRUE(game.WaitShotPossible());
    game.PressKey(Button::Right);
    EXPECT_TRUE(game.touch().keyAiming());
    EXPECT_EQ(Focused(game), "");
    // Esc pauses; on the panel the keys walk its buttons and Enter resumes through one of them.
    game.Escape();
    game.Wait(0.5);
    ASSERT_TRUE(game::CheckPause::Instance()->juegoPausado);
    game.PressKey(Button::Confirm);
    const std::string first = Focused(game);
    EXPECT_NE(first, "");
    EXPECT_FALSE(game.ball().DevuelveTiroRealizado());
    for (int i = 0; i < 4 && Focused(game) != "BotonPausaResume"; ++i)
        game.PressKey(i < 2 ? Button::Up : Button::Down);
    ASSERT_EQ(Focused(game), "BotonPausaResume") << "from " << first;
    game.PressKey(Button::Confirm);
    game.Frame();
    EXPECT_FALSE(game::CheckPause::Instance()->juegoPausado);
    EXPECT_FALSE(game.ball().DevuelveTiroRealizado());
}

}  // namespace
