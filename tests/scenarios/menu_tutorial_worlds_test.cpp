// The first tutorial's opening on a small fixture level: half a second in, for a player who
// has never seen it, the ball is held and every part of the panel shows; a player who has
// seen it gets nothing.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "game/play/Ball.h"
#include "game/state/GameData.h"
#include "game/state/SaveFile.h"
#include "support/HeadlessGame.h"

namespace {

using scenario::HeadlessGame;

struct Caso {
    const char* name;
    bool visto;  // the save's tutorial1Mostrado
    bool abre;
};

void PrintTo(const Caso& c, std::ostream* out) {
    *out << c.name;
}

class TutorialWorldsOpens : public ::testing::TestWithParam<Caso> {};

TEST_P(TutorialWorldsOpens, HalfASecondIntoTheLevelOnlyForANewPlayer) {
    const Caso& c = GetParam();
    HeadlessGame::Setup options;
    options.prepareData = [&](const std::filesystem::path& folder) {
        game::GameData career;
        career._tutorial1Mostrado = c.visto;
        ASSERT_TRUE(game::SaveFile(folder).Save(career));
    };
    HeadlessGame w(options);
    w.Start("TutorialWorldsFixture");
    auto shown = [&] { return w.ChildrenActive("CanvasTutorial", 0, 2); };
    const std::vector<bool> hidden{false, false, false};
    const std::vector<bool> open{true, true, true};

    w.Wait(0.45);
    EXPECT_EQ(shown(), hidden) << "not before half a second";
    EXPECT_FALSE(w.Only<game::Ball>().DevuelvePausado());

    w.Wait(0.1);
    EXPECT_EQ(shown(), c.abre ? open : hidden);
    EXPECT_EQ(w.Only<game::Ball>().DevuelvePausado(), c.abre);
    if (c.abre) {
        EXPECT_TRUE(w.Component<engine::Animator>("CanvasTutorial/Ventana").GetBool("Iniciar"));
    }
    w.Wait(2.0);
    EXPECT_EQ(shown(), c.abre ? open : hidden);
}

INSTANTIATE_TEST_SUITE_P(Tutorial, TutorialWorldsOpens,
                         ::testing::Values(Caso{"NewPlayer", false, true},
                                           Caso{"AlreadySeen", true, false}),
                         [](const ::testing::TestParamInfo<Caso>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
