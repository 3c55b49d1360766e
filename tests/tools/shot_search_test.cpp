// The built shot_search on the game's own holes: which win it takes when its first one is
// fragile (a drag off by under 4 px misses), as its expect file tells.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/support/TempFolder.h"

namespace {

using testing_support::TempFolder;

struct SearchCase {
    const char* name;
    const char* scene;
    const char* options;
    int shots;
    int slackFrom;  // the win's slack lies in [slackFrom, slackBelow)
    int slackBelow;
};

const SearchCase kSearchCases[] = {
    // Its only aces miss with a pixel's error; the two-shot way is steady.
    {"FragileAceGivesWayToASteadyTwoShotWin", "Nivel1.1", " --beam 1", 2, 4, 100},
    // An ace whose drag may miss by 6 px is the win.
    {"SteadyAceStays", "Nivel1.2", "", 1, 4, 100},
    // No ball for a shot more: the fragile ace is kept and its slack told as it is.
    {"WithoutRoomForAShotMoreTheFragileWinStays", "Nivel1.1", " --max-shots 1", 1, 0, 4},
};

void PrintTo(const SearchCase& c, std::ostream* out) {
    *out << c.name;
}

class ShotSearchChoice : public ::testing::TestWithParam<SearchCase> {};

TEST_P(ShotSearchChoice, ExpectFileTellsTheWinTaken) {
    const SearchCase& c = GetParam();
    TempFolder folder;
    const std::filesystem::path expectFile = folder / "expect.json";
    const std::string command = std::string(SHOT_SEARCH_BINARY) + " " + c.scene + c.options +
                                " --jobs 2 --expect " + expectFile.string() + " > " +
                                (folder / "input.json").string() + " 2> /dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    std::ifstream in(expectFile);
    const nlohmann::json expect = nlohmann::json::parse(in);
    EXPECT_EQ(expect.at("scene"), c.scene);
    EXPECT_EQ(expect.at("shots").get<int>(), c.shots);
    const int slack = expect.at("slackPx").get<int>();
    EXPECT_GE(slack, c.slackFrom);
    EXPECT_LT(slack, c.slackBelow);
    // The input printed is the win: one press per shot.
    std::ifstream inputFile(folder / "input.json");
    const nlohmann::json input = nlohmann::json::parse(inputFile);
    int presses = 0;
    for (const nlohmann::json& e : input)
        presses += e.at("action") == "down" ? 1 : 0;
    EXPECT_EQ(presses, c.shots);
}

INSTANTIATE_TEST_SUITE_P(Holes, ShotSearchChoice, ::testing::ValuesIn(kSearchCases),
                         [](const ::testing::TestParamInfo<SearchCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
