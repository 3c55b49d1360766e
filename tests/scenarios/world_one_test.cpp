// World 1 played from its first hole to the end of the world-complete panel by one input file
// (tests/worlds/1.json, made by tools/world_input from the holes' winning inputs): the career
// it leaves is what the holes' scores and the world's factor give, it survives a restart, and
// a second play of the same world records no new furthest world.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/platform/support/TempFolder.h"
#include "game/career/CareerRules.h"
#include "game/level/BarraNivel.h"
#include "game/level/GameControl.h"
#include "game/level/GameOverController.h"
#include "game/state/DataManager.h"
#include "game/state/SaveFile.h"
#include "support/HeadlessGame.h"

namespace {

namespace fs = std::filesystem;
using scenario::HeadlessGame;
namespace career = game::career;

const fs::path kRoot = MINIGOLF_SOURCE_ROOT;

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

struct Expected {
    int nivel = 1;
    float experiencia = 0;
    float maxima = 100;
    int power = 20;
    int monedas = 0;
};

// The career after the world from the holes' expected scores, by the career's own rules: a new
// career, the scores' XP and coins and the world's 100 by its factor.
Expected FromScores(const std::vector<int>& scores, float dificultad, int nivelMaximo) {
    int sum = 0;
    for (int s : scores)
        sum += career::RecompensaPorPuntuacion(s);
    const int bonus = career::PorDificultad(dificultad, 100);
    const career::EstadoNivel after =
        career::SumarExperiencia({}, nivelMaximo, static_cast<float>(sum + bonus));
    return {after.nivel, after.experiencia, after.maxima, after.power,
            career::PorDificultad(dificultad, sum) + bonus};
}

// Plays the world input from "Nivel1.1" until the world-complete panel has counted it all in.
void PlayWorld(HeadlessGame& game) {
    game.runtime().SetInputScript(engine::InputScript::Load(kRoot / "tests/worlds/1.json"));
    game.Start("Nivel1.1");
    ASSERT_TRUE(game.RunUntil(
        [&] {
            auto* bar = game.world().FindObjectOfType<game::BarraNivelLevelComplete>();
            return bar && bar->Terminado();
        },
        90.0))
        << "the world was not finished; scene " << game.sceneName();
    game.Wait(1.0);
    EXPECT_EQ(game.sceneName(), "Nivel1.3");
}

TEST(WorldOne, PlayedThroughItGivesTheCareerItsScoresAndFactorGive) {
    std::vector<int> scores;
    for (const char* hole : {"Nivel1.1", "Nivel1.2", "Nivel1.3"})
        scores.push_back(ReadJson(kRoot / "tests/holes" / (std::string(hole) + ".expect.json"))
                             .at("score")
                             .get<int>());
    testing_support::TempFolder saved;
    {
        HeadlessGame game;
        PlayWorld(game);
        if (HasFatalFailure()) return;
        const Expected e =
            FromScores(scores, game.level().dificultad, game.store().DevuelveNivelPlayerMax());
        const game::DataManager& store = game.store();
        for (std::size_t i = 0; i < scores.size(); ++i)
            EXPECT_EQ(store.DevuelvePuntuacion(static_cast<int>(i) + 1), scores[i])
                << "hole " << i + 1;
        EXPECT_EQ(store.mundo, 1);
        EXPECT_EQ(store.nivelPlayer, e.nivel);
        EXPECT_FLOAT_EQ(store.nivelExperiencia, e.experiencia);
        EXPECT_FLOAT_EQ(store.nivelExperienciaMax, e.maxima);
        EXPECT_EQ(store.powerPlayer, e.power);
        EXPECT_EQ(store.monedas, e.monedas);

        // What a restart reads.
        const auto file = game::SaveFile(game.dataFolder()).Load();
        ASSERT_EQ(file.status, game::SaveFile::Status::Loaded);
        EXPECT_EQ(file.data._world, 1);
        EXPECT_EQ(file.data._nivelPlayer, e.nivel);
        EXPECT_FLOAT_EQ(file.data._nivelExperiencia, e.experiencia);
        EXPECT_FLOAT_EQ(file.data._nivelExperienciaMax, e.maxima);
        EXPECT_EQ(file.data._powerPlayer, e.power);
        EXPECT_EQ(file.data._monedas, e.monedas);

        const auto lines = Lines(game.dataFolder() / "analytics.jsonl");
        ASSERT_EQ(lines.size(), 1u);
        const auto event = nlohmann::json::parse(lines[0]);
        EXPECT_EQ(event["event"], "Nivel");
        EXPECT_EQ(event["parameters"]["level"], 2);

        for (const char* file : {"save.dat", "analytics.jsonl"})
            fs::copy_file(game.dataFolder() / file, saved.Path() / file);
    }

    // The same world again, on that career: no second event, the furthest world stays 1.
    HeadlessGame again;
    for (const char* file : {"save.dat", "analytics.jsonl"})
        fs::copy_file(saved.Path() / file, again.dataFolder() / file,
                      fs::copy_options::overwrite_existing);
    PlayWorld(again);
    EXPECT_EQ(again.store().mundo, 1);
    EXPECT_EQ(Lines(again.dataFolder() / "analytics.jsonl").size(), 1u);
}

}  // namespace

namespace {

TEST(WorldOne, LosingOnTheSecondHoleCountsThePlayedHoleAndReturnsToTheMenu) {
    HeadlessGame game;
    // Hole 1 holed by its winning input, then three weak shots on hole 2.
    game.runtime().SetInputScript(engine::InputScript::Load(kRoot / "docs/shots/GameOver.json"));
    game.Start("Nivel1.1");
    ASSERT_TRUE(game.RunUntil(
        [&] {
            auto* panel = game.world().FindObjectOfType<game::GameOverController>();
            return panel && panel->DevuelveIniciado();
        },
        60.0))
        << "no game-over panel; scene " << game.sceneName();
    EXPECT_EQ(game.sceneName(), "Nivel1.2");
    const int hole1 = ReadJson(kRoot / "tests/holes/Nivel1.1.expect.json").at("score").get<int>();
    const int monedas = game.store().monedas;
    game.Wait(1.5);  // the panel and its menu button fade in
    game.Tap("CanvasGameOver/BotonVolverMenu");
    ASSERT_TRUE(game.RunUntil([&] { return game.sceneName() == "MenuPrincipal"; }, 20.0))
        << "the game did not go back to the menu by itself";
    EXPECT_FLOAT_EQ(game.store().nivelExperiencia,
                    static_cast<float>(career::RecompensaPorPuntuacion(hole1)));
    // One hole played: its coins are halved.
    EXPECT_EQ(game.store().monedas, monedas + career::RecompensaPorPuntuacion(hole1) / 2);
    EXPECT_EQ(game.store().DevuelvePuntuacion(1), -2) << "the run was reset on the way out";
}

}  // namespace
