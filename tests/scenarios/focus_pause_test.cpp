// A hole pauses when the window loses focus, as the pause button pauses it, unless the player
// switched that off in the preferences.
#include <gtest/gtest.h>

#include <optional>

#include "engine/audio/AudioListener.h"
#include "engine/platform/Preferences.h"
#include "game/level/CheckPause.h"
#include "support/HeadlessGame.h"

namespace {

using scenario::HeadlessGame;

constexpr const char* kResume = "Level/CanvasPausa/BotonPausaResume";

struct Case {
    const char* what;
    std::optional<int> pausaSinFoco;  // none: never written
    bool pauses;
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what << ", pausaSinFoco "
        << (c.pausaSinFoco ? std::to_string(*c.pausaSinFoco) : std::string("not written"))
        << (c.pauses ? ", pauses" : ", plays on");
}

class FocusPause : public ::testing::TestWithParam<Case> {};

TEST_P(FocusPause, LosingFocusPausesTheHoleAndItsSoundUnlessSwitchedOff) {
    const Case& c = GetParam();
    HeadlessGame w;
    w.Start("Nivel1.1");
    if (c.pausaSinFoco)
        w.world().services().Get<engine::Preferences>()->SetInt("pausaSinFoco", *c.pausaSinFoco);
    w.Wait(1.5);
    w.world().NotifyFocus(false);
    w.Frames(30);
    EXPECT_EQ(game::CheckPause::Instance()->juegoPausado, c.pauses);
    EXPECT_EQ(w.world().time().timeScale, c.pauses ? 0.0f : 1.0f);
    EXPECT_EQ(engine::AudioListener::Paused(w.world()), c.pauses);
    EXPECT_EQ(w.AnyObject("Level/CanvasPausa").child(1)->activeSelf(), c.pauses);
    // The focus back leaves the pause to the player; a second loss does not resume.
    w.world().NotifyFocus(true);
    w.world().NotifyFocus(false);
    w.Frames(30);
    EXPECT_EQ(game::CheckPause::Instance()->juegoPausado, c.pauses);
    if (!c.pauses) return;
    w.Tap(kResume);
    EXPECT_FALSE(game::CheckPause::Instance()->juegoPausado);
    EXPECT_FALSE(engine::AudioListener::Paused(w.world()));
    EXPECT_EQ(w.world().time().timeScale, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Preference, FocusPause,
                         ::testing::Values(Case{"NeverWritten", std::nullopt, true},
                                           Case{"On", 0, true}, Case{"Off", 1, false},
                                           Case{"OutOfRange", 7, true}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
