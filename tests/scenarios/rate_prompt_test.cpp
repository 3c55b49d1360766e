// The rate prompt as a returning player meets it after a finished world, on fixture worlds
// built from the real level: the store link goes out once through the URL opener, the
// thank-you follows a second later and the prompt never comes back; closed without rating it
// comes back after the next world.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "game/frontend/screens/level_end/IdAplicacion.h"
#include "game/frontend/widgets/TouchButton.h"
#include "game/level/GameControl.h"
#include "game/level/HoleCompletion.h"
#include "game/state/DataManager.h"
#include "game/state/SaveFile.h"
#include "support/HeadlessGame.h"

namespace {

using scenario::HeadlessGame;

constexpr const char* kSiguiente = "CanvasLevelComplete/BotonSiguiente";
constexpr const char* kMenu = "CanvasLevelComplete/BotonVolverMenu";
constexpr const char* kPrompt = "CanvasRate";
constexpr const char* kVentana = "CanvasRate/Ventana";
constexpr const char* kRate = "CanvasRate/Ventana/BotonRate";
constexpr const char* kCerrar = "CanvasRate/Ventana/BotonCerrarRate";

std::string StoreLink() {
    return "market://details?id=" + std::string(game::kIdAplicacion);
}

// Someone who has played before: the first tutorial is behind them.
HeadlessGame::Setup ReturningPlayer(bool rated = false) {
    HeadlessGame::Setup options;
    options.prepareData = [rated](const std::filesystem::path& folder) {
        game::GameData data;
        data._tutorial1Mostrado = true;
        data._rateMostrado = rated;
        ASSERT_TRUE(game::SaveFile(folder).Save(data));
    };
    return options;
}

bool SavedRated(const std::filesystem::path& folder) {
    const auto saved = game::SaveFile(folder).Load();
    return saved.status == game::SaveFile::Status::Loaded && saved.data._rateMostrado;
}

// A finished world as the player sees it: the world-complete panel counts everything in and
// its buttons come; the prompt's window shows its question or its thank-you.
class RateWorld {
  public:
    explicit RateWorld(const std::string& scene, HeadlessGame::Setup options = ReturningPlayer())
        : w(options) {
        w.Start(scene);
        w.world().services().Set<engine::UrlOpener>(opener);
        w.Frame();
    }

    void FinishWorld() {
        auto& completion = w.Only<game::HoleCompletion>();
        completion.StartSequence(completion.IniciarMundoCompletado());
        ASSERT_TRUE(w.RunUntil([&] { return w.AnyObject(kSiguiente).activeInHierarchy(); }, 60.0))
            << "the world-complete panel never offered its next button";
    }
    bool PromptOpen() {
        return w.ChildrenActive(kPrompt, 0, 1) == std::vector<bool>{true, true} &&
               w.Component<engine::Animator>(kVentana).GetBool("Iniciar");
    }
    // Window children 1 to 3 (question) and 4, 5 (thank-you).
    std::vector<bool> Faces() { return w.ChildrenActive(kVentana, 1, 5); }
    std::string Scene() { return w.world().activeSceneName(); }

    std::shared_ptr<engine::RecordingUrlOpener> opener =
        std::make_shared<engine::RecordingUrlOpener>();
    HeadlessGame w;
};

const std::vector<bool> kQuestion{true, true, true, false, false};
const std::vector<bool> kThanks{false, false, false, true, true};

TEST(RatePrompt, RatingOpensTheStoreOnceThanksASecondLaterAndTheWayOnIsClose) {
    testing_support::TempFolder kept;
    {
        RateWorld r("RateMundo1");
        r.FinishWorld();
        r.w.Tap(kSiguiente);
        r.w.Frame();
        ASSERT_TRUE(r.PromptOpen());
        EXPECT_EQ(r.Scene(), "RateMundo1");
        EXPECT_EQ(r.Faces(), kQuestion);
        r.w.Wait(0.6);  // the window and its buttons have popped in

        r.w.Tap(kRate);
        r.w.Tap(kRate);  // a second press before the thank-you
        EXPECT_EQ(r.opener->opened, std::vector<std::string>{StoreLink()});
        EXPECT_TRUE(r.w.Only<game::DataManager>().rateMostrado);
        EXPECT_TRUE(SavedRated(r.w.dataFolder()));

        r.w.Wait(0.9);
        EXPECT_EQ(r.Faces(), kQuestion);
        r.w.Wait(0.1);
        EXPECT_EQ(r.Faces(), kThanks);

        r.w.Tap(kCerrar);
        r.w.Wait(0.45);
        EXPECT_EQ(r.Scene(), "RateMundo1");
        EXPECT_TRUE(r.w.RunUntil([&] { return r.Scene() == "RateMundo2"; }, 3.0));
        EXPECT_EQ(r.opener->opened.size(), 1u);

        // The next world asks nothing: its next button goes straight on.
        r.FinishWorld();
        r.w.Tap(kSiguiente);
        EXPECT_TRUE(r.w.RunUntil([&] { return r.Scene() == "ButtonsTargetNext"; }, 3.0));
        EXPECT_EQ(r.opener->opened.size(), 1u);
        std::filesystem::copy_file(r.w.dataFolder() / "save.dat", kept / "save.dat");
    }
    // After a restart of the game the saved rating holds.
    HeadlessGame::Setup options;
    options.prepareData = [&](const std::filesystem::path& folder) {
        std::filesystem::copy_file(kept / "save.dat", folder / "save.dat");
    };
    RateWorld again("RateMundo1", options);
    again.FinishWorld();
    again.w.Tap(kSiguiente);
    EXPECT_TRUE(again.w.RunUntil([&] { return again.Scene() == "RateMundo2"; }, 3.0));
    EXPECT_TRUE(again.opener->opened.empty());
}

TEST(RatePrompt, ClosedWithoutRatingItComesBackAfterTheNextWorld) {
    RateWorld r("RateMundo1");
    r.FinishWorld();
    r.w.Tap(kSiguiente);
    r.w.Wait(0.6);
    ASSERT_TRUE(r.PromptOpen());
    r.w.Tap(kCerrar);
    // The window leaves while the level waits half a second.
    r.w.Frames(2);
    EXPECT_FALSE(r.w.Component<engine::Animator>(kVentana).GetBool("Iniciar"));
    ASSERT_TRUE(r.w.RunUntil([&] { return r.Scene() == "RateMundo2"; }, 3.0));
    EXPECT_FALSE(r.w.Only<game::DataManager>().rateMostrado);
    EXPECT_FALSE(SavedRated(r.w.dataFolder()));

    r.FinishWorld();
    r.w.Tap(kSiguiente);
    r.w.Frame();
    EXPECT_TRUE(r.PromptOpen());
    EXPECT_EQ(r.Faces(), kQuestion);
    EXPECT_EQ(r.Scene(), "RateMundo2");
    EXPECT_TRUE(r.opener->opened.empty());
}

TEST(RatePrompt, CloseDuringTheThankYouWaitStillGoesOn) {
    // The opener the headless game installs: it only logs the link.
    HeadlessGame w(ReturningPlayer());
    w.Start("RateMundo1");
    engine::Log::Instance().Clear();
    w.Frame();
    auto& completion = w.Only<game::HoleCompletion>();
    completion.StartSequence(completion.IniciarMundoCompletado());
    ASSERT_TRUE(w.RunUntil([&] { return w.AnyObject(kSiguiente).activeInHierarchy(); }, 60.0));
    w.Tap(kSiguiente);
    w.Wait(0.6);
    w.Tap(kRate);
    EXPECT_TRUE(engine::Log::Instance().Contains("Link not opened (no desktop): " + StoreLink()));
    w.Tap(kCerrar);
    EXPECT_TRUE(w.RunUntil([&] { return w.world().activeSceneName() == "RateMundo2"; }, 3.0));
    EXPECT_TRUE(w.Only<game::DataManager>().rateMostrado);
}

TEST(RatePrompt, WhenTheNextWorldIsMissingClosingLeavesTheWayBackToTheMenu) {
    RateWorld r("RateMundo1");
    r.w.Only<game::GameControl>().SiguienteLevelName = "NoSuchWorld";
    engine::Log::Instance().Clear();
    r.FinishWorld();
    r.w.Tap(kSiguiente);
    r.w.Wait(0.6);
    r.w.Tap(kCerrar);
    r.w.Wait(1.0);
    EXPECT_EQ(r.Scene(), "RateMundo1");
    EXPECT_TRUE(engine::Log::Instance().Contains("Scene not found: NoSuchWorld"));
    // The prompt is gone, not left over the panel without a way on.
    EXPECT_EQ(r.w.ChildrenActive(kPrompt, 0, 1), (std::vector<bool>{false, false}));
    r.w.Tap(kMenu);
    EXPECT_TRUE(r.w.RunUntil([&] { return r.Scene() == "MenuPrincipal"; }, 3.0));
}

}  // namespace
