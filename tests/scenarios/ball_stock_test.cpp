// What coins buy and what second chances give, on a small fixture level: the ball row of a
// hole, renting balls, buying a level, and the extra ball and new chance of the game-over
// panel.

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/CompruebaBolasController.h"
#include "game/level/GameOverController.h"
#include "game/level/HoleCompletion.h"
#include "game/play/Ball.h"
#include "game/state/DataManager.h"
#include "game/state/RunReset.h"
#include "game/state/SaveFile.h"
#include "support/HeadlessGame.h"

namespace {

using scenario::HeadlessGame;
using Action = engine::InputScript::Action;
using game::DataManager;

constexpr const char* kRow = "CanvasHud/FilaBolas/Fila";

// Icons are numbered from 0, so the last ball of a stock of 5 is Bola4.
engine::Color IconColor(HeadlessGame& w, int i) {
    return w.Component<engine::Image>(std::string(kRow) + "/Bola" + std::to_string(i)).color;
}

// Exact comparison works because 0 and 1 have exact float values. The alpha is part of the test,
// so a dimmed green icon does not count as green.
bool IsGreen(engine::Color c) {
    return c.r == 0 && c.g == 1 && c.b == 0 && c.a == 1;
}

// A spent ball is plain white at alpha 0.4, whatever colour it had before. The match is exact, so
// it holds only while the icon gets this very value and not one reached by a fade.
bool IsUsed(engine::Color c) {
    return c.r == 1 && c.g == 1 && c.b == 1 && c.a == 0.4f;
}

// The expected values follow from the inputs: inHand is tirosMax plus the one extra ball, greens
// is the rented balls plus that extra one, and stock is the sum of all, held at 8. TwoRented gives
// 2 + 1 = 3 in hand, 2 + 1 = 3 green and 2 + 1 + 2 = 5 in stock; with 6 own and 4 rented the sum
// of 11 is cut to 8.
struct StockCase {
    const char* name;
    int tirosMax;  // the hole's own balls
    int rented;
    int stock;
    int greens;
    int inHand;  // what the menu shows as the player's own balls
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure,
// instead of the raw bytes of the struct.
void PrintTo(const StockCase& c, std::ostream* out) {
    *out << c.name;
}

class BallRow : public ::testing::TestWithParam<StockCase> {};

// Each case needs a stock of at least 2, because the end of the test reads the icons at stock - 1
// and stock - 2.
TEST_P(BallRow, StockIsTheHolesBallsTheExtraBallAndTheRentedOnes) {
    const StockCase& c = GetParam();
    HeadlessGame w;
    w.Start("BallStockFixture");
    auto& row = w.Component<game::CompruebaBolasController>("CanvasHud/FilaBolas");
    // Both inputs have to be in place before CompruebaAsignarBola is called, as the expected stock
    // is worked out from them.
    row._numeroTirosMax = c.tirosMax;
    w.Only<DataManager>().bolasAlquiladas = c.rented;
    row.CompruebaAsignarBola();
    w.Frame();
    auto& ball = w.Only<game::Ball>();
    EXPECT_EQ(ball.DevuelveTiros(), c.stock);
    EXPECT_EQ(ball.DevuelveTirosMax(), c.stock);
    EXPECT_EQ(w.Only<DataManager>().tiros, c.inHand) << "rented balls are not the player's own";
    for (int i = 0; i < 8; ++i) {
        const std::string icon = std::string(kRow) + "/Bola" + std::to_string(i);
        EXPECT_EQ(w.AnyObject(icon).activeSelf(), i < c.stock) << icon;
        if (i < c.stock) {
            // The green icons are the last ones in use: with a stock of 5 and 3 greens, Bola0 and
            // Bola1 are not green and Bola2 to Bola4 are.
            EXPECT_EQ(IsGreen(IconColor(w, i)), i >= c.stock - c.greens) << icon;
        }
    }
    // Centred on the last icon in use.
    const float last = w.Component<engine::RectTransform>(std::string(kRow) + "/Bola" +
                                                          std::to_string(c.stock - 1))
                           .anchoredPosition.x;
    // Moving the row back by half the last icon's offset puts the middle of the used icons at the
    // centre; a last icon at x 120 asks for a row at x -60.
    EXPECT_FLOAT_EQ(w.Component<engine::RectTransform>(kRow).anchoredPosition.x, -0.5f * last);

    // Balls are used from the highest down: the green ones first.
    ball.RestarTiro(1);
    w.Frame();
    EXPECT_TRUE(IsUsed(IconColor(w, c.stock - 1)));
    EXPECT_FALSE(IsUsed(IconColor(w, c.stock - 2)));
    ball.RestarTiro(1);
    w.Frame();
    // With a stock of 3 and one green this is Bola1, an own ball, so the order carries on
    // downwards once the green ones are gone.
    EXPECT_TRUE(IsUsed(IconColor(w, c.stock - 2)));
}

// The lambda's result becomes part of the test name, so case names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    BallStock, BallRow,
    ::testing::Values(StockCase{"TwoOwnBalls", 2, 0, 3, 1, 3},
                      StockCase{"SevenOwnBalls", 7, 0, 8, 1, 8},
                      StockCase{"TwoRented", 2, 2, 5, 3, 3},
                      StockCase{"NeverMoreThanTheRowsEightPlaces", 6, 4, 8, 5, 7}),
    [](const ::testing::TestParamInfo<StockCase>& info) { return std::string(info.param.name); });

TEST(BallRowFromTheSave, BoughtBallsAtTheTopOfTheRangeStillFillTheRow) {
    // Once added up past the top of the range: the hole had no balls and could not be played.
    HeadlessGame::Setup options;
    // The save is handed over with the setup, before the game is constructed and the level
    // started. A failed ASSERT in here leaves only the lambda; the test is marked as failed but
    // runs on.
    options.prepareData = [](const std::filesystem::path& folder) {
        game::GameData data;
        // With both counts at the top of int, adding a single ball to either would already
        // overflow, so the limit of 8 must be applied without first forming the plain sum.
        data._bolasCompradas = std::numeric_limits<int>::max();
        data._tiros = std::numeric_limits<int>::max();
        ASSERT_TRUE(game::SaveFile(folder).Save(data));
    };
    HeadlessGame w(options);
    w.Start("BallStockFixture");
    w.Frame();
    auto& ball = w.Only<game::Ball>();
    EXPECT_EQ(ball.DevuelveTirosMax(), 8);
    EXPECT_EQ(ball.DevuelveTiros(), 8);
    EXPECT_TRUE(w.AnyObject(std::string(kRow) + "/Bola7").activeSelf());
    EXPECT_EQ(w.Only<DataManager>().tiros, 8);
}

// Every test gets its own game, already started and one frame in. The store is looked up on each
// call instead of being kept as a reference, so store() can still be used after a test has made
// the level load again.
class BallStock : public ::testing::Test {
  protected:
    BallStock() {
        w.Start("BallStockFixture");
        w.Frame();
    }
    DataManager& store() { return w.Only<DataManager>(); }
    std::string Text(const std::string& path) { return w.Component<engine::Text>(path).text; }

    HeadlessGame w;
};

// Two balls are set in hand, so the limit of six is reached after exactly four rentals.
TEST_F(BallStock, RentingBallsRaisesThePriceAndLocksAtSixInHand) {
    const std::string button = "CanvasSeleccionBolas/BotonAddBola";
    const std::string price = button + "/Marco/Precio";
    store().tiros = 2;
    store().monedas = 10000;
    struct Step {
        int coinsAfter;
        std::string priceText;
    };
    // Each step holds the coins left after a tap and the price then shown for the next one. The
    // prices paid are 200, 500, 1000 and 2000: 10000 - 200 = 9800, then 9300, 8300 and 6300. The
    // label stays at 2K after the fourth.
    const Step steps[] = {{9800, "500"}, {9300, "1K"}, {8300, "2K"}, {6300, "2K"}};
    for (const Step& s : steps) {
        w.Tap(button);
        EXPECT_EQ(store().monedas, s.coinsAfter);
        EXPECT_EQ(Text(price), s.priceText);
        EXPECT_EQ(Text("CanvasSeleccionBolas/CanvasMonedas/Contador/Monedas/Cantidad"),
                  std::to_string(s.coinsAfter));
    }
    w.Frame();
    EXPECT_EQ(store().bolasAlquiladas, 4);
    // Two balls in hand and four rented: locked, dimmed, and a tap spends nothing.
    EXPECT_FLOAT_EQ(w.Component<engine::Image>(button + "/Marco").color.a, 0.35f);
    // The 6300 coins left would cover another 2000, so what refuses this tap is the limit of six
    // and not the price.
    w.Tap(button);
    EXPECT_EQ(store().monedas, 6300);
    EXPECT_EQ(store().bolasAlquiladas, 4);
    // The selection icons: two white in hand, four green rented.
    for (int i = 0; i < 6; ++i) {
        const auto c =
            w.Component<engine::Image>("CanvasSeleccionBolas/Iconos/Icono" + std::to_string(i))
                .color;
        EXPECT_EQ(IsGreen(c), i >= 2) << i;
    }
}

// The first price is 200, so 199 coins is the closest miss.
TEST_F(BallStock, ARentalShortOfCoinsKeepsEverythingAndADoubleTapPaysOnce) {
    const std::string button = "CanvasSeleccionBolas/BotonAddBola";
    store().monedas = 199;
    w.Tap(button);
    EXPECT_EQ(store().monedas, 199);
    EXPECT_EQ(store().bolasAlquiladas, 0);
    EXPECT_EQ(Text(button + "/Marco/Precio"), "200");

    // Two taps delivered in one frame.
    store().monedas = 1000;
    const engine::Vec2 at = w.Centre(button);
    // After the first rental 800 coins remain, enough for the second price of 500. Only the guard
    // against a repeated tap can keep the count at 1 and the coins at 800.
    w.InOneFrame({{Action::Down, at}, {Action::Up, at}, {Action::Down, at}, {Action::Up, at}});
    w.Frame();
    EXPECT_EQ(store().bolasAlquiladas, 1);
    EXPECT_EQ(store().monedas, 800);
}

TEST_F(BallStock, RentedBallsLastForOneRun) {
    store().bolasAlquiladas = 2;
    game::ReinicioPartida(w.world());
    EXPECT_EQ(store().bolasAlquiladas, 0);
}

// A level costs 100 times the current level and adds 2 power: from level 5, 500 coins buy level 6
// and power goes from 30 to 32. The experience values are saved as 42 of 300 so that any change to
// them would show.
TEST(BallStockUpgrade, ABoughtLevelRaisesLevelAndPowerButNotExperience) {
    struct Case {
        const char* name;
        int nivel;
        int monedas;
        int nivelAfter;
        int powerAfter;
        int monedasAfter;
    };
    const Case cases[] = {
        {"exactly the price of level 5", 5, 500, 6, 32, 0},
        {"one coin short", 5, 499, 5, 30, 499},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessGame v({.prepareData = [&](const std::filesystem::path& f) {
            game::GameData data;
            data._nivelPlayer = c.nivel;
            data._powerPlayer = 30;
            data._monedas = c.monedas;
            data._nivelExperiencia = 42;
            data._nivelExperienciaMax = 300;
            ASSERT_TRUE(game::SaveFile(f).Save(data));
        }});
        v.Start("BallStockFixture");
        v.Frame();
        const std::string button = "CanvasPersonaje/Panel/BotonUpgradeCharacter";
        EXPECT_EQ(v.Component<engine::Text>(button + "/Marco/Precio").text, "500");
        v.Tap(button);
        // The purchase is given time to finish before the results are read; the lock checked at
        // the end must be gone by then.
        v.Wait(2.5);
        DataManager& s = v.Only<DataManager>();
        EXPECT_EQ(s.nivelPlayer, c.nivelAfter);
        EXPECT_EQ(s.powerPlayer, c.powerAfter);
        EXPECT_EQ(s.monedas, c.monedasAfter);
        EXPECT_FLOAT_EQ(s.nivelExperiencia, 42);
        EXPECT_FLOAT_EQ(s.nivelExperienciaMax, 300);
        EXPECT_EQ(v.Component<engine::Text>("CanvasPersonaje/Panel/Nivel").text,
                  "LEVEL " + std::to_string(c.nivelAfter));
        // The label follows the level reached: 600 after the purchase, still 500 when one coin was
        // missing.
        EXPECT_EQ(v.Component<engine::Text>(button + "/Marco/Precio").text,
                  std::to_string(100 * c.nivelAfter));
        EXPECT_FALSE(v.AnyObject(button + "/Candado").activeSelf())
            << "the button can be pressed again";
    }
}

// The 5000 coins would pay for level 6 at 500 and level 7 at 600, leaving 3900. Ending with 4500
// shows that only the first press was charged.
TEST(BallStockUpgrade, TwoPressesInOneFrameBuyOneLevel) {
    HeadlessGame w({.prepareData = [](const std::filesystem::path& f) {
        game::GameData data;
        data._nivelPlayer = 5;
        data._powerPlayer = 30;
        data._monedas = 5000;
        ASSERT_TRUE(game::SaveFile(f).Save(data));
    }});
    w.Start("BallStockFixture");
    w.Frame();
    const engine::Vec2 at = w.Centre("CanvasPersonaje/Panel/BotonUpgradeCharacter");
    w.InOneFrame({{Action::Down, at}, {Action::Up, at}, {Action::Down, at}, {Action::Up, at}});
    w.Wait(2.5);
    DataManager& s = w.Only<DataManager>();
    EXPECT_EQ(s.nivelPlayer, 6);
    EXPECT_EQ(s.powerPlayer, 32);
    EXPECT_EQ(s.monedas, 4500);
}

// At 100 coins per level the price would be 4000, far below the 100000 saved, so it is the level
// of 40 that blocks the purchase.
TEST(BallStockUpgrade, AtTheHighestLevelTheUpgradeStaysLocked) {
    HeadlessGame w({.prepareData = [](const std::filesystem::path& f) {
        game::GameData data;
        data._nivelPlayer = 40;
        data._monedas = 100000;
        ASSERT_TRUE(game::SaveFile(f).Save(data));
    }});
    w.Start("BallStockFixture");
    w.Frames(2);
    const std::string button = "CanvasPersonaje/Panel/BotonUpgradeCharacter";
    EXPECT_TRUE(w.AnyObject(button + "/Candado").activeSelf());
    EXPECT_TRUE(w.AnyObject("CanvasPersonaje/Panel/Nivel/MaxNivel").activeSelf());
    w.Tap(button);
    w.Wait(2.5);
    EXPECT_EQ(w.Only<DataManager>().monedas, 100000);
    EXPECT_EQ(w.Only<DataManager>().nivelPlayer, 40);
}

TEST_F(BallStock, TheExtraBallPlaysOnAndIsSpentForTheRun) {
    auto& ball = w.Only<game::Ball>();
    auto& gameOver = w.Only<game::GameOverController>();
    ball.RestarTiro(ball.DevuelveTiros());
    // The pause is set by hand so that the check after the tap shows the extra ball lifting it.
    ball.AsignarPausa(true);
    gameOver.IniciarGameOver();
    w.Wait(0.6);
    const std::string extra = "CanvasGameOver/SegundasOportunidades/BotonVidasPubli";
    w.Tap(extra);
    EXPECT_EQ(ball.DevuelveTiros(), 1);
    EXPECT_FALSE(ball.DevuelvePausado());
    EXPECT_TRUE(store().botonBolaExtraUtilizado);
    // The range 0 to 4 includes both ends, hence five values: the whole panel must have closed.
    EXPECT_EQ(w.ChildrenActive("CanvasGameOver", 0, 4), std::vector<bool>(5, false));
    // Out again in the same run: the extra ball is dimmed and refuses taps.
    ball.RestarTiro(ball.DevuelveTiros());
    w.Wait(1.1);
    gameOver.IniciarGameOver();
    w.Wait(0.6);
    EXPECT_FLOAT_EQ(w.Component<engine::Image>(extra + "/Fondo").color.a, 0.4f);
    EXPECT_FLOAT_EQ(w.Component<engine::Text>(extra + "/Fondo/Texto").color.a, 0.4f);
    w.Tap(extra);
    // Still no ball and the window still open: a refused tap neither gives a ball nor closes the
    // panel.
    EXPECT_EQ(ball.DevuelveTiros(), 0);
    EXPECT_TRUE(w.AnyObject("CanvasGameOver/Ventana").activeSelf());
}

TEST_F(BallStock, TheNewChanceReplaysTheHoleKeepingTheRunAndStaysSpent) {
    store().AsignarPuntuacion(1, 2);
    w.Only<game::GameOverController>().IniciarGameOver();
    w.Wait(0.6);
    const std::string again = "CanvasGameOver/SegundasOportunidades/BotonReintentar";
    // The replay loads the same level, so its name would not reveal the change. A new id on
    // GameControl proves that the old object was replaced.
    const std::uint64_t level = w.AnyObject("Nivel/GameControl").id();
    w.Tap(again);
    ASSERT_TRUE(w.RunUntil([&] { return w.AnyObject("Nivel/GameControl").id() != level; }, 5.0))
        << "the hole was not played again";
    EXPECT_TRUE(store().botonNuevaOportunidadUtilizado);
    EXPECT_EQ(store().DevuelvePuntuacion(1), 2);
    // The controller is looked up again here, because one obtained before the replay would belong
    // to the replaced level.
    w.Only<game::GameOverController>().IniciarGameOver();
    w.Wait(0.6);
    // The used chance is still dimmed after the reload, since the flag and the score are kept in
    // the store and not in the level.
    EXPECT_FLOAT_EQ(w.Component<engine::Image>(again + "/Fondo").color.a, 0.4f);
    // The extra ball is still there to take.
    EXPECT_FLOAT_EQ(
        w.Component<engine::Image>("CanvasGameOver/SegundasOportunidades/BotonVidasPubli/Fondo")
            .color.a,
        1.0f);
}

}  // namespace
