// The end of a world on a small fixture level: the world-complete panel counting experience
// into the level bar and crediting coins, the game-over panel and its experience section, the
// rank blocks and the coin counter, as a player sees them and the save keeps them.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/career/CareerRules.h"
#include "game/career/MonedasController.h"
#include "game/career/RecibirMonedasController.h"
#include "game/level/BarraNivel.h"
#include "game/level/GameControl.h"
#include "game/level/GameOverController.h"
#include "game/level/HoleCompletion.h"
#include "game/state/DataManager.h"
#include "game/state/SaveFile.h"
#include "support/HeadlessGame.h"

namespace {

using game::DataManager;
using scenario::HeadlessGame;
namespace career = game::career;

constexpr const char* kPanel = "CanvasLevelComplete";
// The bar sits under the object that carries the "LEVEL n" text, so the test below cuts the last
// part of this path to reach that text and appends "/MaxNivel" to reach the marker of the highest
// level.
constexpr const char* kBar = "CanvasLevelComplete/Recompensas/Experiencia/LineaNivel/Nivel/Barra";
constexpr const char* kGameOver = "CanvasGameOver";

std::string TextOf(HeadlessGame& w, const std::string& path) {
    return w.Component<engine::Text>(path).text;
}

// Gives one string for each line of the log, each line being one JSON event. A log that was never
// written fails to open and gives an empty list, so "no event yet" needs no case of its own.
std::vector<std::string> AnalyticsLines(const std::filesystem::path& folder) {
    std::ifstream in(folder / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A career and a run as the panel finds them.
struct Career {
    // The rows fill these fields by position, so their order matters: {1, 0, 100, 20, 5, 1} is
    // level 1 with 0 of 100 experience, power 20, 5 coins and furthest world 1, with the rank left
    // at 0.
    int nivel = 1;
    float experiencia = 0;
    float maxima = 100;
    int power = 20;
    int monedas = 0;
    int mundo = 0;
    int rango = 0;
};

// Writes the fields directly, so nothing is counted or credited on the way in. Score slots are
// numbered from 1: {-1, -1, 4} goes to slots 1, 2 and 3, and an empty list leaves the slots as
// they were.
void Apply(DataManager& store, const Career& c, const std::vector<int>& scores) {
    store.nivelPlayer = c.nivel;
    store.nivelExperiencia = c.experiencia;
    store.nivelExperienciaMax = c.maxima;
    store.powerPlayer = c.power;
    store.monedas = c.monedas;
    store.mundo = c.mundo;
    store.rango = c.rango;
    for (std::size_t i = 0; i < scores.size(); ++i)
        store.AsignarPuntuacion(static_cast<int>(i) + 1, scores[i]);
}

class WorldEnd : public ::testing::Test {
  protected:
    explicit WorldEnd(const HeadlessGame::Setup& options = {}) : w(options) {
        w.Start("LevelEndFixture");
        w.Frame();
    }
    DataManager& store() { return w.Only<DataManager>(); }
    game::GameControl& level() { return w.Only<game::GameControl>(); }
    game::HoleCompletion& completion() { return w.Only<game::HoleCompletion>(); }
    // Only sets the sequence going; the panel's steps come as frames pass, so a test has to wait
    // or run until a condition before it reads any result.
    void StartWorldComplete() { completion().StartSequence(completion().IniciarMundoCompletado()); }
    // The panel's buttons (children 4 to 6) are the sign that everything was counted.
    bool ButtonsShown() {
        // Both ends of the range count, so 4 to 6 gives three flags.
        return w.ChildrenActive(kPanel, 4, 6) == std::vector<bool>{true, true, true};
    }
    // The level bar has counted everything in.
    bool Counted() {
        // The bar's end and the buttons are separate signs, and both are asked for, so that the
        // store is compared only when experience and coins are both in.
        auto* bar = w.AnyObject(kBar).GetComponent<game::BarraNivelLevelComplete>();
        return bar->Terminado() && ButtonsShown();
    }

    HeadlessGame w;
};

// One finished world: the career before it, the difficulty factor, and the scores as the store
// codes them, which are not stroke counts: -1 is an ace, 0 a par, 1 a birdie, 4 a condor.
struct WorldCase {
    const char* name;
    Career before;
    float dificultad;
    std::vector<int> scores;
    // The level, experience, maximum and power after it are what the career's rules give;
    // the coins and the furthest world are the row's.
    int monedasAfter;
    int mundoAfter;
    // The panel's texts, sign and unit included. The factor scales the coins for the scores but
    // not their experience: three aces at 3.0 read "+60 XP" and "+180". The world's own 100 is
    // scaled in both, "+300 XP" and "+300".
    std::string xpScores, xpWorld, goldScores, goldWorld;
    bool maxMarker;
};

// GoogleTest finds this by its name and parameter types and uses it to describe a failing row;
// without it the row would be printed as raw bytes.
void PrintTo(const WorldCase& c, std::ostream* out) {
    *out << c.name;
}

// A career at the start of `nivel` with `experiencia` in it, as the curve fills it.
Career At(int nivel, float experiencia, int monedas, int mundo) {
    // The maximum and the power are derived from the level, so a row cannot pair a level with
    // values the curve would not give. Level 1 has the starting power and each level above it adds
    // one step, so level 40 has 39 steps.
    return {nivel,
            experiencia,
            career::ExperienciaMaximaDeNivel(nivel),
            career::EstadoNivel{}.power + career::kPowerPorNivel * (nivel - 1),
            monedas,
            mundo,
            0};
}

// The career once the scores and the world's 100, by its factor, are counted in.
career::EstadoNivel ByTheRules(const WorldCase& c, int nivelMaximo) {
    // Only the world's 100 goes through the factor; the scores are added as they are. Three pars
    // at 1.5 give 150 + 3 x 2 = 156, and an ace, an ace and a condor at 0.5 give 50 + 20 + 20 + 10
    // = 100.
    int xp = career::PorDificultad(c.dificultad, 100);
    for (int score : c.scores)
        xp += career::RecompensaPorPuntuacion(score);
    const Career& b = c.before;
    // The expected level comes from the same rule functions the career uses, so a changed curve
    // moves the expectation with it. The coins in the rows are fixed numbers and have to be edited
    // by hand.
    return career::SumarExperiencia({b.nivel, b.experiencia, b.maxima, b.power}, nivelMaximo,
                                    static_cast<float>(xp));
}

// Takes WithParamInterface and not TestWithParam, because WorldEnd already derives from Test and a
// second Test base would make the class ambiguous.
class WorldComplete : public WorldEnd, public ::testing::WithParamInterface<WorldCase> {};

TEST_P(WorldComplete, CountsExperienceAndCoinsIntoTheCareer) {
    const WorldCase& c = GetParam();
    // The career, the scores and the factor have to be in place before the sequence starts, since
    // it counts from them.
    Apply(store(), c.before, c.scores);
    level().dificultad = c.dificultad;
    // Worked out from the row, with only the level cap taken from the store, so it does not depend
    // on what the sequence does to the store afterwards.
    const career::EstadoNivel after = ByTheRules(c, store().DevuelveNivelPlayerMax());
    StartWorldComplete();
    ASSERT_TRUE(w.RunUntil([&] { return Counted(); }, 60.0)) << "the count never ended";

    const DataManager& s = store();
    EXPECT_EQ(s.nivelPlayer, after.nivel);
    EXPECT_FLOAT_EQ(s.nivelExperiencia, after.experiencia);
    EXPECT_FLOAT_EQ(s.nivelExperienciaMax, after.maxima);
    EXPECT_EQ(s.powerPlayer, after.power);
    EXPECT_EQ(s.monedas, c.monedasAfter);
    EXPECT_EQ(s.mundo, c.mundoAfter);

    const std::string block = std::string(kPanel) + "/Recompensas/";
    EXPECT_EQ(TextOf(w, block + "Experiencia/ExpScores/Texto"), c.xpScores);
    EXPECT_EQ(TextOf(w, block + "Experiencia/ExpCampo/Texto"), c.xpWorld);
    EXPECT_EQ(TextOf(w, block + "Oro/OroScores/Texto"), c.goldScores);
    EXPECT_EQ(TextOf(w, block + "Oro/OroCampo/Texto"), c.goldWorld);
    // Cutting at the last slash drops "/Barra" and leaves the label's own path.
    EXPECT_EQ(TextOf(w, std::string(kBar).substr(0, std::string(kBar).rfind('/'))),
              "LEVEL " + std::to_string(after.nivel));
    EXPECT_EQ(w.AnyObject(std::string(kBar) + "/MaxNivel").activeSelf(), c.maxMarker);
    // The title names the world just finished and not the furthest one: it reads WORLD 1 even in
    // the row whose career already stands at world 3.
    EXPECT_EQ(TextOf(w, "CanvasLevelComplete/Ventana/Mundo"), "WORLD 1");

    // The counter has counted the credit in, and the save holds what the store holds.
    w.Wait(3.0);
    EXPECT_EQ(TextOf(w, "CanvasLevelComplete/Ventana/CanvasMonedas/Contador/Monedas/Cantidad"),
              std::to_string(c.monedasAfter));
    // A separate SaveFile reads the folder again, so these checks see the file on disk and not the
    // store in memory. The status comes first because the fields mean nothing unless a save was
    // loaded.
    const auto saved = game::SaveFile(w.dataFolder()).Load();
    ASSERT_EQ(saved.status, game::SaveFile::Status::Loaded);
    EXPECT_EQ(saved.data._nivelPlayer, after.nivel);
    EXPECT_EQ(saved.data._powerPlayer, after.power);
    EXPECT_EQ(saved.data._monedas, c.monedasAfter);
    EXPECT_EQ(saved.data._world, c.mundoAfter);
}

// Coins are credited even where experience is not: at level 40 three birdies still give 3 x 4 +
// 100 = 112. Each row's name becomes part of a test name, so it has to be unique and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    WorldEnd, WorldComplete,
    ::testing::Values(
        // 50 from an ace, an ace and a condor plus 50 for the world fill level 1 exactly: the
        // level rises and the remainder 0 stores 0.
        WorldCase{"ExactFill",
                  At(1, 0, 0, 0),
                  0.5f,
                  {-1, -1, 4},
                  25 + 50,
                  1,
                  "+50 XP",
                  "+50 XP",
                  "+25",
                  "+50",
                  false},
        // 60 + 300 = 360 XP fill more than one level.
        WorldCase{"SeveralLevelUps",
                  At(1, 0, 10, 0),
                  3.0f,
                  {-1, -1, -1},
                  10 + 180 + 300,
                  1,
                  "+60 XP",
                  "+300 XP",
                  "+180",
                  "+300",
                  false},
        // Three pars at 1.5: 6 x 1.5 = 9 coins for the scores, 150 for the world.
        WorldCase{"FactorOneAndAHalf",
                  At(1, 0, 0, 0),
                  1.5f,
                  {0, 0, 0},
                  159,
                  1,
                  "+6 XP",
                  "+150 XP",
                  "+9",
                  "+150",
                  false},
        // At the highest level nothing is added; the marker shows.
        WorldCase{"AtLevelForty",
                  At(40, 10, 0, 0),
                  1.0f,
                  {1, 1, 1},
                  112,
                  1,
                  "+12 XP",
                  "+100 XP",
                  "+12",
                  "+100",
                  true},
        // Reaching 40 during the count drops the remainder.
        WorldCase{"ReachingFortyDropsTheRest",
                  At(39, 9000, 0, 0),
                  10.0f,
                  {0, 0, 0},
                  60 + 1000,
                  1,
                  "+6 XP",
                  "+1000 XP",
                  "+60",
                  "+1000",
                  true},
        // A world played again records no new furthest world.
        WorldCase{"WorldPlayedAgain",
                  At(1, 0, 0, 3),
                  1.0f,
                  {1, 1, 1},
                  112,
                  3,
                  "+12 XP",
                  "+100 XP",
                  "+12",
                  "+100",
                  false}),
    [](const ::testing::TestParamInfo<WorldCase>& info) { return std::string(info.param.name); });

TEST_F(WorldEnd, TheFurthestWorldIsRecordedOnceWithItsAnalyticsEvent) {
    // An empty career means the defaults: level 1 and no world recorded yet, so finishing world 1
    // is a new furthest world.
    Apply(store(), {}, {1, 1, 1});
    StartWorldComplete();
    ASSERT_TRUE(w.RunUntil([&] { return Counted(); }, 30.0));
    EXPECT_EQ(store().mundo, 1);
    const auto lines = AnalyticsLines(w.dataFolder());
    // Stops the test here if the count is wrong, because the next line reads the first entry.
    ASSERT_EQ(lines.size(), 1u);
    const auto event = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(event["event"], "Nivel");
    // The level sent is 2 while the store records world 1, one more than the world just finished.
    // Comparing the whole object also makes an extra parameter fail.
    EXPECT_EQ(event["parameters"], (nlohmann::json{{"level", 2}}));
    // Only its presence is checked, as the time differs from run to run.
    EXPECT_TRUE(event.contains("localTime"));

    // The same world again: no second event.
    StartWorldComplete();
    // No change is expected, so there is no condition to run until; the test lets three seconds
    // pass and then looks for a second line.
    w.Wait(3.0);
    EXPECT_EQ(AnalyticsLines(w.dataFolder()).size(), 1u);
    EXPECT_EQ(store().mundo, 1);
}

TEST(WorldEndRank, WorldPromotionNamesTheRankNowHeldAndNoPromotionNoBanner) {
    struct Case {
        const char* name;
        // The rank held before, then the rank the level offers, then the rank expected. An offer
        // counts only when it is higher: 1 with an offer of 4 becomes 4, while 5 with an offer of
        // 4 stays 5.
        int rango;
        int numeroRango;
        int rangoAfter;
        std::string shownFirst;  // after the promotion step; "" when none
        std::string shownLast;   // after the experience count
    };
    const Case cases[] = {
        {"a promotion to rank 4", 1, 4, 4, "EXPERIENCED", "EXPERIENCED"},
        {"no promotion when the rank is already as high", 5, 4, 5, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each row, so that neither the rank nor an open panel carries over from
        // the row before.
        HeadlessGame v;
        v.Start("LevelEndFixture");
        v.Frame();
        DataManager& s = v.Only<DataManager>();
        s.rango = c.rango;
        auto& lvl = v.Only<game::GameControl>();
        // Set in both rows, so in the second one it is the comparison of ranks, and not this flag,
        // that holds the promotion back.
        lvl.ascensoRango = true;
        lvl.numeroRango = c.numeroRango;
        auto& done = v.Only<game::HoleCompletion>();
        done.StartSequence(done.IniciarMundoCompletado());
        // Children 0 to 3 come in 0.95 s; the promotion step follows 0.75 s later.
        v.Wait(1.95);
        // The step is due at 0.95 + 0.75 = 1.70 s, so this look at 1.95 s comes a quarter of a
        // second after it.
        engine::GameObject& rankText = v.AnyObject("CanvasLevelComplete/TextoRango");
        EXPECT_EQ(rankText.activeSelf(), !c.shownFirst.empty());
        if (!c.shownFirst.empty()) {
            EXPECT_EQ(TextOf(v, "CanvasLevelComplete/TextoRango"), c.shownFirst);
        }
        // The new rank has to be in the store already, without waiting for the experience count to
        // end.
        EXPECT_EQ(s.rango, c.rangoAfter);
        auto* bar = v.AnyObject(kBar).GetComponent<game::BarraNivelLevelComplete>();
        ASSERT_TRUE(v.RunUntil([&] { return bar->Terminado(); }, 30.0));
        // Leaves time for whatever the sequence does to the banner after the count, so that a
        // banner appearing or vanishing late is caught.
        v.Wait(0.6);
        EXPECT_EQ(rankText.activeSelf(), !c.shownLast.empty());
        if (!c.shownLast.empty()) {
            EXPECT_EQ(TextOf(v, "CanvasLevelComplete/TextoRango"), c.shownLast);
        }
    }
}

TEST_F(WorldEnd, WithoutItsPanelTheWorldEndsQuietlyAndRecordsNothing) {
    w.Destroy(kPanel);
    w.Frame();
    StartWorldComplete();
    w.Wait(3.0);
    // The world is not recorded either, although the sequence was started as usual: without the
    // panel none of its bookkeeping takes place.
    EXPECT_EQ(store().mundo, 0);
    EXPECT_TRUE(AnalyticsLines(w.dataFolder()).empty());
}

TEST_F(WorldEnd, GameOverOpensOnceAndReArmsASecondAfterItWasHidden) {
    auto& gameOver = w.Component<game::GameOverController>(kGameOver);
    // Reports the last ball as stopped directly, so no shots have to be played to reach the panel.
    completion().UltimaBolaParada();
    w.Wait(0.6);
    // Six flags for children 0 to 5: the first five are in after 0.6 s and the sixth stays hidden.
    EXPECT_EQ(w.ChildrenActive(kGameOver, 0, 5),
              (std::vector<bool>{true, true, true, true, true, false}));
    EXPECT_EQ(TextOf(w, "CanvasGameOver/Ventana/Hoyo"), "3/3");
    EXPECT_TRUE(gameOver.DevuelveIniciado());

    gameOver.QuitarGameOver();
    w.Frame();
    completion().UltimaBolaParada();  // the ball still lies there: refused for a second
    w.Wait(0.6);
    // Hiding the panel does not re-arm it at once, so the call just made brings none of the five
    // children back.
    EXPECT_EQ(w.ChildrenActive(kGameOver, 0, 4), std::vector<bool>(5, false));
    w.Wait(0.5);
    // One frame, 0.6 s and 0.5 s have passed since the panel was hidden, just over the second it
    // refuses for, so the next call opens it again.
    EXPECT_FALSE(gameOver.DevuelveIniciado());
    completion().UltimaBolaParada();
    w.Wait(0.6);
    EXPECT_EQ(w.ChildrenActive(kGameOver, 0, 4), std::vector<bool>(5, true));
}

TEST_F(WorldEnd, LastBallOnAFirstHoleRestartsTheWorld) {
    // The index chooses the outcome: in the test above the same call, without this line, opens the
    // game-over panel. It has to be set before the ball is reported as stopped.
    level().index = 1;
    completion().UltimaBolaParada();
    ASSERT_TRUE(
        w.RunUntil([&] { return w.world().activeSceneName() == "ButtonsTargetFirst"; }, 5.0));
}

// A run lost after the holes in scores; xp and coins are what it adds to the career, not the
// totals.
struct LostCase {
    const char* name;
    std::vector<int> scores;
    float dificultad;
    int xp;
    int coins;
};

void PrintTo(const LostCase& c, std::ostream* out) {
    *out << c.name;
}

class LostGame : public WorldEnd, public ::testing::WithParamInterface<LostCase> {};

TEST_P(LostGame, ExperienceSectionCountsThePlayedHolesAndReturnsToTheMenu) {
    const LostCase& c = GetParam();
    // Level 1 needs 100 experience and the largest row gives 20, so no level is gained and the
    // stored experience equals the gain itself. The 5 coins show that the reward is added and does
    // not replace them.
    Apply(store(), {1, 0, 100, 20, 5, 1}, c.scores);
    // Any value other than 1 would do; it makes the reset to 1 visible at the end.
    store().intentos = 3;
    level().dificultad = c.dificultad;
    // What the game-over panel's menu button does: the experience section comes in.
    w.AnyObject("CanvasGameOver/Experiencia").SetActive(true);
    ASSERT_TRUE(w.RunUntil([&] { return w.world().activeSceneName() == "MenuPrincipal"; }, 30.0))
        << "the game never went back to the menu";
    // Read once the menu is up, after both the count and the reset: experience and coins stay with
    // the career, while the attempts and scores of the run go back to their start, -2 being a hole
    // not played.
    DataManager& s = store();
    EXPECT_FLOAT_EQ(s.nivelExperiencia, static_cast<float>(c.xp));
    EXPECT_EQ(s.monedas, 5 + c.coins);
    // The run was reset on the way out.
    EXPECT_EQ(s.intentos, 1);
    EXPECT_EQ(s.DevuelvePuntuacion(1), -2);
}

// The lone ace gives its full 20 experience but only 10 coins. The last row scores 4 + 6 = 10: at
// factor 2.0 the coins become 20 and the experience stays 10.
INSTANTIATE_TEST_SUITE_P(
    WorldEnd, LostGame,
    ::testing::Values(LostCase{"OneAceIsHalved", {-1}, 1.0f, 20, 10},
                      LostCase{"TwoParsAreNot", {0, 0}, 1.0f, 4, 4},
                      LostCase{"NothingPlayed", {}, 1.0f, 0, 0},
                      LostCase{"FactorAppliesToCoinsOnly", {1, 2}, 2.0f, 10, 20}),
    [](const ::testing::TestParamInfo<LostCase>& info) { return std::string(info.param.name); });

TEST_F(WorldEnd, CoinCounterPassesTheTotalOnItsLastStepAndSettlesOnIt) {
    // Shows the window by hand and not through the world-complete sequence, so no reward is
    // credited and the store can be checked for 0 at the end.
    w.AnyObject("CanvasLevelComplete/Ventana").SetActive(true);
    w.Frame();
    auto& counter = w.Only<game::MonedasController>();
    const std::string number =
        "CanvasLevelComplete/Ventana/CanvasMonedas/Contador/Monedas/Cantidad";
    EXPECT_EQ(TextOf(w, number), "0");
    counter.SumarMonedasCompradas(52);
    // Read before any frame has run, and expected to be "5" below, so the call itself has to show
    // the first step.
    std::vector<std::string> shown = {TextOf(w, number)};
    for (int i = 0; i < 120; ++i) {
        w.Frame();
        // Keeps only changes of the text, so frames that repeat a number add nothing and the list
        // is the series of numbers a player sees.
        if (shown.empty() || shown.back() != TextOf(w, number)) shown.push_back(TextOf(w, number));
    }
    // By 5: 5, 10, ... 55 on the way, then exactly 52.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.front(), "5");
    // Ten steps of 5 reach 50, the eleventh reaches 55 and passes 52, and only then is the number
    // set to the total.
    EXPECT_EQ(shown[shown.size() - 2], "55");
    EXPECT_EQ(shown.back(), "52");
    EXPECT_EQ(counter.cantidadMonedas, 52);
    EXPECT_EQ(store().monedas, 0) << "the count-up shows coins; it does not credit them";
}

TEST_F(WorldEnd, ReceptionWithoutCoinImagesCreditsAfterItsWait) {
    auto& reception = w.Only<game::RecibirMonedasController>();
    reception.RecibirMonedas(200);
    // The two waits bracket the credit: nothing at 0.7 s, the whole 200 by 0.8 s.
    w.Wait(0.7);
    EXPECT_EQ(store().monedas, 0);
    w.Wait(0.1);
    EXPECT_EQ(store().monedas, 200);
}

// The rank, the stars held in that rank and the stars won overall, before and after one challenge.
// A third star promotes and empties the rank's stars but not the total: rank 2 with 2 stars and 7
// overall becomes rank 3 with 0 and 8.
struct StarCase {
    const char* name;
    int rango, estrellas, total;
    int rangoAfter, estrellasAfter, totalAfter;
    bool promotionShown;
    std::string totalText;  // "" for ranks with stars
};

void PrintTo(const StarCase& c, std::ostream* out) {
    *out << c.name;
}

class ChallengeRank : public WorldEnd, public ::testing::WithParamInterface<StarCase> {};

TEST_P(ChallengeRank, OneChallengeWonForRealEarnsOneStar) {
    const StarCase& c = GetParam();
    DataManager& s = store();
    s.rango = c.rango;
    s.estrellasRango = c.estrellas;
    s.estrellasTotales = c.total;
    completion().StartSequence(completion().IniciarDesafioCompletado());
    // The button back to the menu marks the end of the sequence, so the store and the emblem are
    // read after it.
    ASSERT_TRUE(w.RunUntil(
        [&] { return w.AnyObject("CanvasChallengeComplete/BotonVolverMenu").activeSelf(); }, 10.0))
        << "the way on never came";
    EXPECT_EQ(s.rango, c.rangoAfter);
    EXPECT_EQ(s.estrellasRango, c.estrellasAfter);
    EXPECT_EQ(s.estrellasTotales, c.totalAfter);
    // Built from the rank afterwards: on a promotion the emblem of the new rank has to be the one
    // showing.
    const std::string emblem =
        "CanvasChallengeComplete/Rango/Emblema" + std::to_string(c.rangoAfter);
    EXPECT_TRUE(w.AnyObject(emblem).activeSelf());
    EXPECT_EQ(w.AnyObject(emblem + "/Ascenso1").activeSelf(), c.promotionShown);
    if (!c.totalText.empty()) {
        EXPECT_EQ(TextOf(w, emblem + "/Marco/Total"), c.totalText);
    }
}

// From rank 4 on, a win raises only the total: 9 becomes 10 with the rank's stars still 0, and
// rank 5 keeps its single star while 20 becomes 21.
INSTANTIATE_TEST_SUITE_P(
    WorldEnd, ChallengeRank,
    ::testing::Values(StarCase{"FirstStar", 0, 0, 0, 0, 1, 1, false, ""},
                      StarCase{"ThirdStarPromotes", 2, 2, 7, 3, 0, 8, true, ""},
                      StarCase{"RankThreeLeadsToFour", 3, 2, 11, 4, 0, 12, true, ""},
                      StarCase{"RankFourCountsTheTotal", 4, 0, 9, 4, 0, 10, false, "10"},
                      StarCase{"StarsOfRankFourAndAboveStay", 5, 1, 20, 5, 1, 21, false, "21"}),
    [](const ::testing::TestParamInfo<StarCase>& info) { return std::string(info.param.name); });

// A save whose career values are out of range: every panel still shows and every count ends.
struct BadSave {
    const char* name;
    int monedas;
    int nivel;
    float experiencia;
    float maxima;
    int rango;
};

void PrintTo(const BadSave& c, std::ostream* out) {
    *out << c.name;
}

// Has no WorldEnd base because each row needs its own save on disk before the game starts, so the
// test builds its game itself.
class DamagedCareer : public ::testing::TestWithParam<BadSave> {};

TEST_P(DamagedCareer, PanelsStillShowAndEveryCountEnds) {
    const BadSave& b = GetParam();
    HeadlessGame::Setup options;
    // Writes the save into the game's data folder ahead of the start; the fields not named here
    // keep the defaults of GameData.
    options.prepareData = [&](const std::filesystem::path& folder) {
        game::GameData data;
        data._monedas = b.monedas;
        data._nivelPlayer = b.nivel;
        data._nivelExperiencia = b.experiencia;
        data._nivelExperienciaMax = b.maxima;
        data._rango = b.rango;
        ASSERT_TRUE(game::SaveFile(folder).Save(data));
    };
    HeadlessGame w(options);
    w.Start("LevelEndFixture");
    w.Frame();
    DataManager& s = w.Only<DataManager>();
    // Read, with what the game could never have written brought into range.
    game::GameData loaded;
    // Puts the row's level through the same correction the loader is expected to apply, so levels
    // 0 and 99 are compared with their corrected values and not with the raw ones.
    loaded._nivelPlayer = b.nivel;
    game::SaveFile::BringIntoRange(loaded);
    ASSERT_EQ(s.nivelPlayer, loaded._nivelPlayer) << "the save was not read";
    auto& lvl = w.Only<game::GameControl>();
    lvl.ascensoRango = true;
    // Offers a rank so that the promotion step runs with the damaged rank too.
    lvl.numeroRango = 2;
    auto& done = w.Only<game::HoleCompletion>();
    done.StartSequence(done.IniciarMundoCompletado());
    auto* bar = w.AnyObject(kBar).GetComponent<game::BarraNivelLevelComplete>();
    // Expects and does not assert, so that the game-over section below is still tried when this
    // count fails.
    EXPECT_TRUE(w.RunUntil([&] { return bar->Terminado(); }, 120.0)) << "the count never ended";
    EXPECT_TRUE(w.AnyObject("CanvasLevelComplete/Ventana").activeSelf());

    // The second count runs in the same game, on the career the first one left behind. It ends in
    // a change of scene, so the bar pointer must not be used after this.
    w.AnyObject("CanvasGameOver/Experiencia").SetActive(true);
    EXPECT_TRUE(w.RunUntil([&] { return w.world().activeSceneName() == "MenuPrincipal"; }, 120.0));
}

// Each row bends one part of the career. The coins start 3 below the largest int, so a reward of 4
// or more would pass it; 5000 experience fills a maximum of 200 twenty-five times over; a maximum
// of 0 or -50 leaves nothing to fill.
INSTANTIATE_TEST_SUITE_P(
    WorldEnd, DamagedCareer,
    ::testing::Values(
        BadSave{"NegativeCoins", -500, 1, 0, 100, 0},
        BadSave{"CoinsAtTheEndOfTheRange", std::numeric_limits<int>::max() - 3, 1, 0, 100, 0},
        BadSave{"LevelZero", 0, 0, 0, 100, 0}, BadSave{"LevelNinetyNine", 0, 99, 0, 100, 0},
        BadSave{"ExperienceAboveItsMaximum", 0, 3, 5000, 200, 0},
        BadSave{"NoMaximum", 0, 3, 10, 0, 0}, BadSave{"NegativeMaximum", 0, 3, 10, -50, 0},
        BadSave{"RankPastTheNames", 0, 1, 0, 100, 99},
        BadSave{"RankAtTheEndOfTheRange", 0, 1, 0, 100, std::numeric_limits<int>::max()}),
    [](const ::testing::TestParamInfo<BadSave>& info) { return std::string(info.param.name); });

}  // namespace
