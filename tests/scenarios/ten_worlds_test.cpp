// Every world of the world table in a row, menu to menu, by one input file (tests/worlds/10.json,
// made by scripts/ten-worlds: each hole's shots searched as the career arriving at it plays
// them, the world-complete panel and the rating prompt tapped through). The run must end back
// in the menu with every world done, the selection on the coming-soon slot, and a career that
// the rules of experience and coins give for the scores the holes got.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/InputScript.h"
#include "game/career/CareerRules.h"
#include "game/frontend/screens/menu/SeleccionMundoController.h"
#include "game/level/GameControl.h"
#include "game/play/Ball.h"
#include "game/state/DataManager.h"
#include "support/GameWorlds.h"
#include "support/HeadlessGame.h"

namespace {

namespace fs = std::filesystem;
namespace career = game::career;
using scenario::GameWorlds;
using scenario::HeadlessGame;

const fs::path kWorlds = fs::path(MINIGOLF_SOURCE_ROOT) / "tests/worlds";
constexpr double kLongestRun = 900.0;  // seconds; the run takes about ten minutes

struct Hole {
    std::string scene;
    int score = 0;
};

std::vector<Hole> ExpectedHoles() {
    std::ifstream in(kWorlds / "10.scores.json");
    const auto file = nlohmann::json::parse(in);
    std::vector<Hole> holes;
    for (const auto& h : file.at("holes"))
        holes.push_back({h.at("scene").get<std::string>(), h.at("score").get<int>()});
    return holes;
}

// The scores a world's holes got, in order, and the world's factor.
struct WorldPlayed {
    float dificultad = 0.0f;
    std::map<int, int> scores;  // by `parte`
};

// Plays the input, noting each hole's score, until the menu is back after the last world and
// its field selection has opened.
class TenWorlds : public ::testing::Test {
  protected:
    void SetUp() override {
        game.runtime().SetInputScript(engine::InputScript::Load(kWorlds / "10.json"));
        game.Start("MenuPrincipal");
        game.Frame();
        const game::DataManager& store = game.store();
        before = {store.nivelPlayer, store.nivelExperiencia, store.nivelExperienciaMax,
                  store.powerPlayer};
        coinsBefore = store.monedas;
        const bool ended = game.RunUntil(
            [&] {
                Note();
                return !holes.empty() && game.sceneName() == "MenuPrincipal" &&
                       game.Object("CanvasSeleccionCampo").child(1)->activeSelf();
            },
            kLongestRun);
        ASSERT_TRUE(ended) << "the run stopped in " << game.sceneName();
        game.Wait(0.5);
    }

    // A hole's score slot, once written, holds until the world is done; the last value seen
    // while its scene plays is its score.
    void Note() {
        const std::string scene = game.sceneName();
        if (!holesOfTheWorlds.contains(scene)) return;
        const game::GameControl& level = game.level();
        const int score = game.store().DevuelvePuntuacion(level.parte);
        if (score < -1) return;
        WorldPlayed& world = played[level.world];
        world.dificultad = level.dificultad;
        world.scores[level.parte] = score;
        holes[scene] = score;
        if (level.ascensoRango) highestRank = std::max(highestRank, level.numeroRango);
    }

    static std::set<std::string> HolesOfTheWorlds() {
        std::set<std::string> holes;
        for (const game::WorldRow& row : GameWorlds().worlds)
            holes.insert(row.scenes.begin(), row.scenes.end());
        return holes;
    }

    const int worldCount = GameWorlds().ComingSoonIndex();
    const std::set<std::string> holesOfTheWorlds = HolesOfTheWorlds();
    HeadlessGame game;
    career::EstadoNivel before;
    int coinsBefore = 0;
    std::map<int, WorldPlayed> played;
    std::map<std::string, int> holes;
    int highestRank = 0;
};

TEST_F(TenWorlds, EveryHoleGetsTheScoreItsInputWasFoundWith) {
    EXPECT_TRUE(game.missedTargets().empty());
    const std::vector<Hole> expected = ExpectedHoles();
    EXPECT_EQ(holes.size(), expected.size());
    EXPECT_EQ(holes.size(), holesOfTheWorlds.size()) << "every hole of every world";
    for (const Hole& hole : expected) {
        ASSERT_TRUE(holes.contains(hole.scene)) << hole.scene << " was not holed";
        EXPECT_EQ(holes.at(hole.scene), hole.score) << hole.scene;
    }
    EXPECT_EQ(played.size(), static_cast<std::size_t>(worldCount));

    // Each world done for the first time is told once, with the world it opens.
    std::ifstream analytics(game.dataFolder() / "analytics.jsonl");
    std::vector<int> opened;
    for (std::string line; std::getline(analytics, line);) {
        const auto event = nlohmann::json::parse(line);
        if (event.at("event") == "Nivel") opened.push_back(event["parameters"]["level"].get<int>());
    }
    std::vector<int> worlds;
    for (int w = 2; w <= worldCount + 1; ++w)
        worlds.push_back(w);
    EXPECT_EQ(opened, worlds);
}

TEST_F(TenWorlds, TheCareerIsWhatTheRulesGiveForTheScores) {
    const game::DataManager& store = game.store();
    career::EstadoNivel expected = before;
    int coins = coinsBefore;
    for (const auto& [world, run] : played) {
        int sum = 0;
        for (const auto& [parte, score] : run.scores)
            sum += career::RecompensaPorPuntuacion(score);
        const int bonus = career::PorDificultad(run.dificultad, 100);
        expected = career::SumarExperiencia(expected, store.DevuelveNivelPlayerMax(),
                                            static_cast<float>(sum + bonus));
        coins += career::PorDificultad(run.dificultad, sum) + bonus;
    }
    EXPECT_EQ(store.mundo, worldCount);
    EXPECT_EQ(store.nivelPlayer, expected.nivel);
    EXPECT_FLOAT_EQ(store.nivelExperiencia, expected.experiencia);
    EXPECT_FLOAT_EQ(store.nivelExperienciaMax, expected.maxima);
    EXPECT_EQ(store.powerPlayer, expected.power);
    EXPECT_EQ(store.monedas, coins);
    EXPECT_GT(expected.nivel, before.nivel);
    // Each promoting world's end gave its rank; the last one holds.
    EXPECT_EQ(store.DevuelveRango(), highestRank);
    EXPECT_GT(highestRank, 0);
}

TEST_F(TenWorlds, TheMenuOpensOnTheComingSoonSlotWhichLoadsNothing) {
    auto& selector = *game.Object("CanvasSeleccionCampo/Ventana/Selector")
                          .GetComponent<game::SeleccionMundoController>();
    EXPECT_EQ(selector.DevuelveMundoSeleccionado(), worldCount);
    EXPECT_TRUE(game.Object("CanvasSeleccionCampo")
                    .FindChild("Ventana/BotonIniciarJuego/Cubierta")
                    ->activeSelf());
    game.Tap("BotonIniciarJuego");
    game.Wait(3.0);
    EXPECT_EQ(game.sceneName(), "MenuPrincipal");
    EXPECT_FALSE(game.world().sceneLoadPending());
    // The last world is one step back, open to play again.
    game.Tap("BotonMundoAnterior");
    game.Frame();
    EXPECT_EQ(selector.DevuelveMundoSeleccionado(), worldCount - 1);
    game.Tap("BotonIniciarJuego");
    const std::string lastWorld = GameWorlds().worlds.back().scenes.front();
    EXPECT_TRUE(game.RunUntil([&] { return game.sceneName() == lastWorld; }, 5.0));
}

}  // namespace
