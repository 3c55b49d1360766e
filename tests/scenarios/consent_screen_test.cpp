// The consent screen on the real scenes, by taps by name: its answers' labels sit in the middle
// of their buttons, its four links open the game's own privacy page (shipped with the content,
// opened from that file) and only on a release over the link, and reopened from the options it
// can be closed.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/UILayout.h"
#include "support/HeadlessGame.h"

namespace {

namespace fs = std::filesystem;
using scenario::HeadlessGame;

constexpr const char* kVentana = "CanvasConsent/Ventana";

engine::Vec2 Centre(HeadlessGame& game, const std::string& path) {
    const auto frame = engine::ComputeFrame(game.Object(path), game.world().screen());
    if (!frame) throw std::runtime_error(path + " is not laid out");
    return frame->ScreenCenter();
}

// The link the headless run logs for the privacy page.
std::string PrivacyPageLine() {
    const auto url = engine::FileUrl(
        fs::canonical(fs::path(MINIGOLF_SOURCE_ROOT) / "content" / "pages" / "privacy.html"));
    return "Link not opened (no desktop): " + url.value_or("?");
}

class FirstRunConsent : public ::testing::Test {
  protected:
    void SetUp() override {
        game.Start("Inicio");
        ASSERT_TRUE(game.RunUntil([&] { return game.world().Find(kVentana) != nullptr; }, 6.0))
            << "no consent screen on a first run";
        game.Wait(0.5);
        engine::Log::Instance().Clear();
    }
    HeadlessGame game{HeadlessGame::Career::NewPlayer};
};

TEST_F(FirstRunConsent, TheAnswersLabelsSitInTheMiddleOfTheirButtons) {
    for (const std::string button : {"ButtonAceptar", "ButtonRechazar"}) {
        SCOPED_TRACE(button);
        const std::string path = std::string(kVentana) + "/" + button;
        EXPECT_NEAR(Centre(game, path + "/Etiqueta").x, Centre(game, path).x, 0.5f);
    }
}

TEST_F(FirstRunConsent, EachLinkOpensTheShippedPrivacyPage) {
    for (const std::string link : {"BotonLink1", "BotonLink2", "BotonLink3", "BotonLink4"}) {
        SCOPED_TRACE(link);
        engine::Log::Instance().Clear();
        game.Tap(link);
        EXPECT_TRUE(game.Logged(PrivacyPageLine()));
    }
    EXPECT_EQ(game.sceneName(), "Inicio") << "a link is no answer";
}

TEST_F(FirstRunConsent, ALinkSlidOffOpensNothing) {
    const engine::Vec2 link = Centre(game, std::string(kVentana) + "/Enlaces/BotonLink4");
    game.Down(link);
    game.Move({link.x, link.y + 200});
    game.Up({link.x, link.y + 200});
    game.Wait(0.2);
    EXPECT_FALSE(game.Logged(PrivacyPageLine()));
    EXPECT_FALSE(game.TryTap("BotonCerrarConsent")) << "the first run asks for an answer";
}

TEST(OptionsConsent, ReopenedFromTheOptionsItHasACloseButton) {
    HeadlessGame game;
    game.Start("MenuOpciones");
    game.Wait(0.8);
    game.Tap("BotonPrivacyPolicy");
    game.Wait(0.3);
    ASSERT_NE(game.world().Find(kVentana), nullptr);
    game.Tap("BotonCerrarConsent");
    game.Wait(0.3);
    EXPECT_EQ(game.world().Find(kVentana), nullptr);
    EXPECT_EQ(game.sceneName(), "MenuOpciones");
    // And again: the screen comes back with its close button.
    game.Tap("BotonPrivacyPolicy");
    game.Wait(0.3);
    game.Tap("BotonCerrarConsent");
    game.Wait(0.3);
    EXPECT_EQ(game.world().Find(kVentana), nullptr);
}

}  // namespace
