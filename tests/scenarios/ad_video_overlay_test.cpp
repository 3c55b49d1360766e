// The simulated network's video as a window shows it, on the virtual clock: a full-screen
// panel over the scene with a countdown, watched to its end or closed early by its button,
// and the game under it out of reach while it plays.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/AdVideoOverlay.h"
#include "engine/audio/AudioListener.h"
#include "engine/ui/Text.h"
#include "support/HeadlessGame.h"

namespace {

using scenario::HeadlessGame;

class Video {
  public:
    Video() : overlay(w.world()) {
        w.Start("MenuOpciones");
        w.Frame();
        overlay.Present(5.0, [this](bool watched) { result = watched; });
        w.Frame();
    }
    bool Showing() { return w.FindAny("AnuncioVideo") != nullptr; }
    std::string Count() { return w.Component<engine::Text>("AnuncioVideo/Cuenta").text; }

    HeadlessGame w;
    app::AdVideoOverlay overlay;
    std::optional<bool> result;
};

TEST(AdVideoOverlay, CountsDownAndAVideoWatchedToItsEndEarnsTheReward) {
    Video v;
    EXPECT_EQ(v.Count(), "5");
    v.w.Wait(2.0);
    EXPECT_EQ(v.Count(), "3");
    EXPECT_FALSE(v.result.has_value());
    v.w.Wait(3.1);
    EXPECT_EQ(v.result, true);
    EXPECT_FALSE(v.Showing());
}

TEST(AdVideoOverlay, TheCloseButtonEndsItEarlyWithoutTheReward) {
    Video v;
    v.w.Wait(1.0);
    v.w.Tap("AnuncioVideo/BotonCerrarVideo");
    EXPECT_EQ(v.result, false);
    v.w.Frame();
    EXPECT_FALSE(v.Showing());
    v.w.Wait(5.0);
    EXPECT_EQ(v.result, false) << "ended once";
}

TEST(AdVideoOverlay, TheGameUnderTheVideoTakesNoTaps) {
    Video v;
    v.w.Tap("CanvasOpciones/BotonMusica");
    EXPECT_EQ(engine::AudioListener::Volume(v.w.world()), 1.0f);
}

}  // namespace
