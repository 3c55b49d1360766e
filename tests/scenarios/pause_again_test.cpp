// A pause ends through the resume button of the panel it opened, by a tap or by Esc, and that
// end comes back to the pause button: in each of the three modes the next pause works.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/frontend/widgets/TouchButton.h"
#include "game/level/CheckPause.h"
#include "game/play/Ball.h"
#include "support/HeadlessGame.h"

namespace {

using scenario::HeadlessGame;

constexpr const char* kBotonPausa = "Level/CanvasPausa/BotonPausa";

struct Mode {
    std::string name;
    bool desafioDiario;
    bool practica;
    std::string panel;  // the panel the pause opens: its resume button and its first child
    int primerHijo;
};

void PrintTo(const Mode& m, std::ostream* os) {
    *os << m.name;
}

class PauseAgain : public testing::TestWithParam<Mode> {
  protected:
    void SetUp() override {
        w.Start("Nivel1.1");
        ASSERT_TRUE(w.RunUntil([&] { return !Ball().DevuelvePausado(); }, 5.0))
            << "the hole never let the ball go";
        Ball().desafioDiario = GetParam().desafioDiario;
        Ball().desafioDiarioPractica = GetParam().practica;
    }

    game::Ball& Ball() { return w.Only<game::Ball>(); }
    bool Paused() { return game::CheckPause::Instance()->juegoPausado; }
    bool PanelShown() {
        return w.AnyObject(GetParam().panel).child(GetParam().primerHijo)->activeSelf();
    }
    bool PauseButtonPressed() { return w.Component<game::TouchButton>(kBotonPausa).botonTocado; }
    std::string Resume() { return GetParam().panel + "/BotonPausaResume"; }
    // One frame in which Esc goes down.
    void PressEscape() {
        w.Escape();
        w.Frame();
    }

    HeadlessGame w;
};

TEST_P(PauseAgain, TheResumeButtonLeavesThePauseButtonReadyForTheNextPause) {
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE("pause " + std::to_string(vez));
        w.Tap(kBotonPausa);
        ASSERT_TRUE(Paused());
        EXPECT_TRUE(PanelShown());
        EXPECT_TRUE(PauseButtonPressed());
        w.Wait(0.5);  // the panel comes in on the real clock
        w.Tap(Resume());
        EXPECT_FALSE(Paused());
        EXPECT_FALSE(PanelShown());
        EXPECT_FALSE(PauseButtonPressed()) << "the resume did not come back to the pause button";
    }
}

TEST_P(PauseAgain, EscEndsThePauseThroughTheResumeButtonOfItsOwnPanel) {
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE("pause " + std::to_string(vez));
        PressEscape();
        ASSERT_TRUE(Paused());
        EXPECT_TRUE(PanelShown());
        w.Wait(0.5);
        PressEscape();
        EXPECT_FALSE(Paused());
        EXPECT_FALSE(PanelShown());
        EXPECT_FALSE(PauseButtonPressed());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PauseAgain,
    testing::Values(Mode{"Level", false, false, "Level/CanvasPausa", 1},
                    Mode{"DailyChallenge", true, false, "Level/CanvasPausa", 1},
                    Mode{"DailyChallengePractice", true, true, "CanvasPausaPractice", 0}),
    [](const testing::TestParamInfo<Mode>& info) { return info.param.name; });

}  // namespace
