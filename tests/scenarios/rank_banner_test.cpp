// The "NEW RANK!" banner of a world that promotes, on the real last holes played by their
// recorded inputs: it names the rank the player now holds, the one the save keeps and the
// menu's rank panel shows, before and after the experience count.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextCatalogue.h"
#include "game/career/RangosController.h"
#include "game/level/BarraNivel.h"
#include "game/level/GameControl.h"
#include "game/state/DataManager.h"
#include "game/state/SaveFile.h"
#include "support/HeadlessGame.h"

namespace {

using scenario::HeadlessGame;

constexpr const char* kBanner = "CanvasLevelComplete/TextoRango";

std::string Banner(HeadlessGame& game) {
    engine::GameObject* banner = game.world().Find(kBanner);
    auto* text = banner ? banner->GetComponentInChildren<engine::Text>(true) : nullptr;
    return banner && banner->activeInHierarchy() && text ? text->text : "";
}

// The rank's name as the player reads it: the rank list holds the catalogue's keys.
std::string RankName(HeadlessGame& game, const game::RangosController& names, int rango) {
    return game.world().services().Get<engine::TextCatalogue>()->Format(names.Nombre(rango));
}

TEST(RankBanner, NamesTheRankNowHeldAsTheMenuShowsIt) {
    for (const char* hole : {"Nivel2.6", "Nivel10.6"}) {
        SCOPED_TRACE(hole);
        HeadlessGame game;
        game.StartWithHoleInput(hole);
        ASSERT_TRUE(game.RunUntil([&] { return !Banner(game).empty(); }, 60.0))
            << "no banner; scene " << game.sceneName();
        const int numeroRango = game.level().numeroRango;
        auto* names = game.world().FindObjectOfType<game::RangosController>();
        ASSERT_NE(names, nullptr);
        EXPECT_EQ(game.store().rango, numeroRango);
        EXPECT_EQ(Banner(game), RankName(game, *names, numeroRango));

        ASSERT_TRUE(game.RunUntil(
            [&] {
                auto* bar = game.world().FindObjectOfType<game::BarraNivelLevelComplete>();
                return bar && bar->Terminado();
            },
            60.0));
        game.Wait(1.0);
        EXPECT_EQ(Banner(game), RankName(game, *names, numeroRango)) << "after the count as well";
        EXPECT_EQ(game::SaveFile(game.dataFolder()).Load().data._rango, numeroRango);

        game.Tap("CanvasLevelComplete/BotonVolverMenu");
        ASSERT_TRUE(game.RunUntil([&] { return game.sceneName() == "MenuPrincipal"; }, 10.0));
        game.Wait(0.5);
        engine::GameObject* emblema =
            game.world().Find("CanvasMenu/PanelRango/Rango/Emblema" + std::to_string(numeroRango));
        ASSERT_NE(emblema, nullptr);
        EXPECT_TRUE(emblema->activeInHierarchy()) << "the menu shows the same rank";
    }
}

// The level bar's count ends by calling back the panel's opener, which shows the banner and
// the way on once more: whatever hid them during the count, they are back after it.
TEST(RankBanner, TheEndOfTheCountComesBackToThePanelAndShowsItsWayOnAgain) {
    HeadlessGame game;
    game.StartWithHoleInput("Nivel2.6");
    ASSERT_TRUE(game.RunUntil(
        [&] {
            engine::GameObject* next = game.world().Find("CanvasLevelComplete/BotonSiguiente");
            return next && !Banner(game).empty();
        },
        60.0));
    auto* bar = game.world().FindObjectOfType<game::BarraNivelLevelComplete>();
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->Terminado()) << "the way on comes while the bar still counts";
    engine::GameObject& banner = game.Object(kBanner);
    engine::GameObject& next = game.Object("CanvasLevelComplete/BotonSiguiente");
    banner.SetActive(false);
    next.SetActive(false);

    ASSERT_TRUE(game.RunUntil([&] { return bar->Terminado(); }, 60.0));
    game.Wait(1.0);
    EXPECT_TRUE(next.activeSelf());
    EXPECT_EQ(Banner(game), RankName(game, *game.world().FindObjectOfType<game::RangosController>(),
                                     game.level().numeroRango));
}

}  // namespace
