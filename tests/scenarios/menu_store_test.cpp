// What coins buy on the real main menu, by taps by name: two rented balls on the ball
// selection panel and a bought level on the character panel, each paid and saved at once with
// the counter following; a restart on the same data folder keeps the level, the power and the
// coins left, and not the rentals, which are for the run of the game they were paid in. The
// bought level's power shows in the next shot: the same full pull flies higher.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/platform/support/TempFolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/career/PrecioUpgradeCharacterController.h"
#include "game/state/DataManager.h"
#include "game/state/GameData.h"
#include "game/state/SaveFile.h"
#include "support/HeadlessGame.h"

namespace {

namespace fs = std::filesystem;
using scenario::HeadlessGame;

constexpr const char* kCoins = "CanvasMonedas/Contador/Monedas/Cantidad";
constexpr const char* kPanel = "CanvasMenu/PanelPersonaje";
constexpr const char* kUpgrade = "CanvasMenu/PanelPersonaje/BotonUpgradeCharacter";

std::string Text(HeadlessGame& game, const std::string& path) {
    return game.Object(path).GetComponent<engine::Text>()->text;
}

int Price(HeadlessGame& game, int nivel) {
    auto* prices = game.world().FindObjectOfType<game::PrecioUpgradeCharacterController>();
    if (!prices) throw std::runtime_error("the menu has no price list");
    return prices->Precio(nivel);
}

// Which of the panel's six icons are green (rented) and which white (in hand).
std::string Icons(HeadlessGame& game) {
    std::string icons;
    for (int i = 0; i < 6; ++i) {
        const engine::Color c =
            game.Object("CanvasSeleccionBolas/Ventana/Iconos/Icono" + std::to_string(i))
                .GetComponent<engine::Image>()
                ->color;
        const bool opaque = c.a == 1.0f;
        icons += !opaque ? '.' : (c.r == 0.0f && c.g == 1.0f && c.b == 0.0f) ? 'G' : 'W';
    }
    return icons;
}

void OpenBalls(HeadlessGame& game) {
    game.Tap("BotonSeleccionBolas");
    game.Wait(0.6);
}

TEST(MenuStore, RentedBallsAndABoughtLevelAreSavedAndTheRentalsEndWithTheGame) {
    fs::path saved;
    testing_support::TempFolder keep;
    {
        HeadlessGame game;
        game::GameData career;
        career._tutorial1Mostrado = true;
        career._tutorialSeleccionBolasMostrado = true;
        career._monedas = 2000;
        career._nivelPlayer = 3;
        career._powerPlayer = 24;
        career._nivelExperiencia = 30;
        career._nivelExperienciaMax = 200;
        ASSERT_TRUE(game::SaveFile(game.dataFolder()).Save(career));
        game.Start("MenuPrincipal");
        game.Wait(1.0);
        EXPECT_EQ(Text(game, std::string(kPanel) + "/Nivel"), "LEVEL 3");
        EXPECT_EQ(Text(game, std::string(kPanel) + "/Nivel/Power/Numero"), "24");
        const int price = Price(game, 3);
        EXPECT_EQ(Text(game, std::string(kUpgrade) + "/Marco/Precio"), std::to_string(price));

        OpenBalls(game);
        EXPECT_EQ(Icons(game), "WW....");
        game.Tap("BotonAddBola");
        game.Tap("BotonAddBola");
        EXPECT_EQ(Icons(game), "WWGG..");
        EXPECT_EQ(Text(game, "BotonAddBola/Marco/Precio"), "1K");
        EXPECT_EQ(game.store().monedas, 1300);
        EXPECT_EQ(Text(game, kCoins), "1300");
        EXPECT_EQ(game::SaveFile(game.dataFolder()).Load().data._monedas, 1300);
        game.Tap("BotonCerrarSeleccionBolas");
        game.Wait(0.6);

        game.Tap(kUpgrade);
        game.Wait(2.5);
        const game::DataManager& store = game.store();
        EXPECT_EQ(store.nivelPlayer, 4);
        EXPECT_EQ(store.powerPlayer, 26);
        EXPECT_EQ(store.monedas, 1300 - price);
        EXPECT_FLOAT_EQ(store.nivelExperiencia, 30) << "a bought level is no earned XP";
        EXPECT_FLOAT_EQ(store.nivelExperienciaMax, 200);
        EXPECT_EQ(Text(game, kCoins), std::to_string(1300 - price));
        EXPECT_EQ(Text(game, std::string(kPanel) + "/Nivel"), "LEVEL 4");
        EXPECT_EQ(Text(game, std::string(kPanel) + "/Nivel/Power/Numero"), "26");
        EXPECT_EQ(Text(game, std::string(kUpgrade) + "/Marco/Precio"),
                  std::to_string(Price(game, 4)));
        EXPECT_EQ(store.bolasAlquiladas, 2);
        saved = keep.Path() / "save.dat";
        fs::copy_file(game.dataFolder() / "save.dat", saved);
    }

    HeadlessGame again;
    fs::copy_file(saved, again.dataFolder() / "save.dat", fs::copy_options::overwrite_existing);
    again.Start("MenuPrincipal");
    again.Wait(1.0);
    const int left = 1300 - Price(again, 3);
    EXPECT_EQ(again.store().nivelPlayer, 4);
    EXPECT_EQ(again.store().powerPlayer, 26);
    EXPECT_EQ(again.store().monedas, left);
    EXPECT_EQ(again.store().bolasAlquiladas, 0);
    EXPECT_EQ(Text(again, kCoins), std::to_string(left));
    EXPECT_EQ(Text(again, std::string(kPanel) + "/Nivel"), "LEVEL 4");
    EXPECT_EQ(Text(again, std::string(kPanel) + "/Nivel/Power/Numero"), "26");
    OpenBalls(again);
    EXPECT_EQ(Icons(again), "WW....");
    EXPECT_EQ(Text(again, "BotonAddBola/Marco/Precio"), "200");
}

// A player of level 3 with 2000 coins, past both tutorials, on the menu.
void MenuWithCoins(HeadlessGame& game) {
    game::GameData career;
    career._tutorial1Mostrado = true;
    career._tutorialSeleccionBolasMostrado = true;
    career._monedas = 2000;
    career._nivelPlayer = 3;
    career._powerPlayer = 24;
    ASSERT_TRUE(game::SaveFile(game.dataFolder()).Save(career));
    game.Start("MenuPrincipal");
    game.Wait(1.0);
}

// The level is stored with its payment: PLAY tapped on the very next frame, while the bar
// still counts up, starts the world with the level and power that were paid for.
TEST(MenuStore, ALevelBoughtRightBeforePlayIsKept) {
    HeadlessGame game;
    MenuWithCoins(game);
    if (HasFatalFailure()) return;
    const int price = Price(game, 3);
    game.Tap(kUpgrade);
    game::GameData saved = game::SaveFile(game.dataFolder()).Load().data;
    EXPECT_EQ(saved._nivelPlayer, 4);
    EXPECT_EQ(saved._powerPlayer, 26);
    EXPECT_EQ(saved._monedas, 2000 - price);

    game.Tap("BotonComenzar");
    game.Wait(0.6);
    game.Tap("BotonIniciarJuego");
    ASSERT_TRUE(game.RunUntil([&] { return game.sceneName() == "Nivel1.1"; }, 10.0))
        << game.sceneName();
    EXPECT_EQ(game.store().nivelPlayer, 4);
    EXPECT_EQ(game.store().powerPlayer, 26);
    saved = game::SaveFile(game.dataFolder()).Load().data;
    EXPECT_EQ(saved._nivelPlayer, 4);
    EXPECT_EQ(saved._powerPlayer, 26);
    EXPECT_EQ(saved._monedas, 2000 - price);
}

// The price of the next rented ball follows the balls rented so far, also after a visit to
// the options: the third ball costs 1K there too.
TEST(MenuStore, TheRentalPriceFollowsTheBallsRentedAfterTheOptions) {
    HeadlessGame game;
    MenuWithCoins(game);
    if (HasFatalFailure()) return;
    OpenBalls(game);
    game.Tap("BotonAddBola");
    game.Tap("BotonAddBola");
    EXPECT_EQ(game.store().monedas, 1300);
    game.Tap("BotonCerrarSeleccionBolas");
    game.Wait(0.6);

    game.Tap("BotonOpciones");
    ASSERT_TRUE(game.RunUntil([&] { return game.sceneName() == "MenuOpciones"; }, 10.0));
    game.Wait(1.0);
    game.Tap("BotonVolverMenuPrincipal");
    ASSERT_TRUE(game.RunUntil([&] { return game.sceneName() == "MenuPrincipal"; }, 10.0));
    game.Wait(1.0);

    OpenBalls(game);
    EXPECT_EQ(Icons(game), "WWGG..");
    EXPECT_EQ(Text(game, "BotonAddBola/Marco/Precio"), "1K");
    game.Tap("BotonAddBola");
    EXPECT_EQ(game.store().monedas, 300);
    EXPECT_EQ(game.store().bolasAlquiladas, 3);
    EXPECT_EQ(Text(game, "BotonAddBola/Marco/Precio"), "2K");
}

// The list in the scene: a price for every level a player can buy, rising all the way.
TEST(MenuStore, ThePriceListRisesOverEveryLevel) {
    HeadlessGame game;
    game.Start("MenuPrincipal");
    game.Frame();
    auto* prices = game.world().FindObjectOfType<game::PrecioUpgradeCharacterController>();
    ASSERT_NE(prices, nullptr);
    ASSERT_GE(prices->DevuelvePrecios().size(), 41u);
    for (int nivel = 2; nivel < 40; ++nivel)
        EXPECT_GT(prices->Precio(nivel), prices->Precio(nivel - 1)) << "level " << nivel;
    EXPECT_GT(prices->Precio(1), 0);
}

// The highest point of a full-pull shot on the first hole, for this career.
float PeakOfAFullShot(HeadlessGame& game) {
    EXPECT_TRUE(game.WaitShotPossible());
    const float from = game.BallPosition().y;
    game.Shoot(55.0f, 40.0f);  // far past the longest pull: the power sets the cap
    float peak = from;
    game.RunUntil(
        [&] {
            peak = std::max(peak, game.BallPosition().y);
            return false;
        },
        2.0);
    return peak - from;
}

TEST(MenuStore, TheBoughtLevelsShotFliesHigherOnTheSamePull) {
    game::GameData career;
    career._tutorial1Mostrado = true;
    career._monedas = 5000;
    career._nivelPlayer = 3;
    career._powerPlayer = 24;
    float before = 0.0f;
    {
        HeadlessGame game;
        ASSERT_TRUE(game::SaveFile(game.dataFolder()).Save(career));
        game.Start("Nivel1.1");
        before = PeakOfAFullShot(game);
    }
    HeadlessGame game;
    ASSERT_TRUE(game::SaveFile(game.dataFolder()).Save(career));
    game.Start("MenuPrincipal");
    game.Wait(1.0);
    game.Tap(kUpgrade);
    game.Wait(2.5);
    ASSERT_EQ(game.store().powerPlayer, 26);
    game.Tap("BotonComenzar");
    game.Wait(0.6);
    game.Tap("BotonIniciarJuego");
    ASSERT_TRUE(game.RunUntil([&] { return game.sceneName() == "Nivel1.1"; }, 10.0));
    const float after = PeakOfAFullShot(game);
    EXPECT_GT(after, before * 1.02f) << "before " << before << ", after " << after;
}

}  // namespace
