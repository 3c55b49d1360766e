// Every hole can be played: each tests/holes/NAME.json is a pointer input that finishes the
// hole NAME (made by tools/shot_search), and NAME.expect.json the shots it takes and the score
// it must record. A change to a hole's ground, stock or physics that breaks its way to the cup
// shows here; run shot_search again for a new way.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "game/level/GameControl.h"
#include "game/level/ScoreTable.h"
#include "game/play/Ball.h"
#include "game/play/HoleAndLimits.h"
#include "game/state/DataManager.h"
#include "support/HeadlessGame.h"

namespace {

namespace fs = std::filesystem;
using scenario::HeadlessGame;

const fs::path kHoles = fs::path(MINIGOLF_SOURCE_ROOT) / "tests" / "holes";
constexpr const char* kExpectSuffix = ".expect.json";

bool IsExpectation(const fs::path& file) {
    const std::string name = file.filename().string();
    return name.size() > std::string(kExpectSuffix).size() && name.ends_with(kExpectSuffix);
}

std::vector<fs::path> InputFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(kHoles)) {
        if (entry.path().extension() == ".json" && !IsExpectation(entry.path()))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

const fs::path kScenes = fs::path(MINIGOLF_SOURCE_ROOT) / "content" / "scenes";

// The holes of the worlds ("Nivel") and of the level list ("Level").
bool IsHoleScene(const std::string& name) {
    for (const char* prefix : {"Nivel", "Level", "Novice", "Amateur", "Expert", "Pro"})
        if (name.starts_with(prefix)) return true;
    return false;
}

TEST(Holes, EveryHoleHasAWinningInput) {
    std::set<std::string> inputs;
    for (const fs::path& file : InputFiles())
        inputs.insert(file.stem().string());
    int holes = 0;
    for (const auto& entry : fs::directory_iterator(kScenes)) {
        const std::string scene = entry.path().stem().string();
        if (entry.path().extension() != ".json" || !IsHoleScene(scene)) continue;
        ++holes;
        EXPECT_TRUE(inputs.count(scene)) << scene << " has no tests/holes/" << scene << ".json";
    }
    EXPECT_GE(holes, 3);
}

class HoleInput : public ::testing::TestWithParam<fs::path> {};

TEST_P(HoleInput, FinishesItsHoleWithTheExpectedScore) {
    const fs::path& file = GetParam();
    {
        const std::string scene = file.stem().string();
        SCOPED_TRACE(file.string());
        const fs::path expectFile = kHoles / (scene + kExpectSuffix);
        ASSERT_TRUE(fs::exists(expectFile)) << "no " << expectFile.filename();
        const nlohmann::json expect = ReadJson(expectFile);

        HeadlessGame game;
        const engine::InputScript input = engine::InputScript::Load(file);
        ASSERT_FALSE(input.events().empty());
        game.runtime().SetInputScript(input);
        game.Start(scene);
        const int parte = game.level().parte;
        // The hole's stock, once the ball row has given it to the ball.
        game.Frames(2);
        EXPECT_EQ(game.ball().DevuelveTirosMax(), expect.at("tirosMax").get<int>());

        // Until the hole has the ball (the input's last shot plus the time it takes to roll).
        const double last = input.events().back().t;
        const bool holed = game.RunUntil(
            [&] { return game.sceneName() != scene || game.hole().hoyoHecho; }, last + 20.0);
        ASSERT_TRUE(holed) << "the ball lies at (" << game.BallPosition().x << ", "
                           << game.BallPosition().y << ") with " << game.ball().DevuelveTiros()
                           << " balls left";
        ASSERT_EQ(game.sceneName(), scene);
        const int tiros = game.ball().DevuelveTiros();
        EXPECT_EQ(game.ball().DevuelveTirosMax() - tiros, expect.at("shots").get<int>());

        // The score goes into the hole's slot once the celebration is over.
        ASSERT_TRUE(
            game.RunUntil([&] { return game.store().DevuelvePuntuacion(parte) != -2; }, 5.0));
        const int score = game.store().DevuelvePuntuacion(parte);
        EXPECT_EQ(score, expect.at("score").get<int>());
        EXPECT_EQ(score, game::CalcularPuntuacion(tiros, game.ball().DevuelveTirosMax()).valor);
    }
}

// One case per hole, so that the holes are played side by side.
INSTANTIATE_TEST_SUITE_P(Holes, HoleInput, ::testing::ValuesIn(InputFiles()),
                         [](const ::testing::TestParamInfo<fs::path>& info) {
                             std::string name = info.param.stem().string();
                             for (char& c : name)
                                 if (c == '.') c = '_';
                             return name;
                         });

}  // namespace
