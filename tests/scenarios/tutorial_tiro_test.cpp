// The first tutorial as a new player meets it in the first hole: it opens half a second in,
// holds the ball until "BotonOK" (and 0.3 s more), and once closed it never comes back, in
// this run or after a restart of the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "game/play/Ball.h"
#include "game/state/DataManager.h"
#include "game/state/SaveFile.h"
#include "support/HeadlessGame.h"

namespace {

using scenario::HeadlessGame;

// The first hole of the game, which carries the tutorial panel.
constexpr const char* kPrimerHoyo = "Nivel1.1";
constexpr const char* kPanel = "CanvasTutorial";
constexpr const char* kOK = "CanvasTutorial/Ventana/BotonOK";

bool Shown(HeadlessGame& w) {
    return w.ChildrenActive(kPanel, 0, 1) == std::vector<bool>{true, true};
}
bool Held(HeadlessGame& w) {
    return w.Only<game::Ball>().DevuelvePausado();
}

// A new game on the data folder another one left behind.
HeadlessGame::Setup Continuing(const std::filesystem::path& save) {
    HeadlessGame::Setup options;
    options.prepareData = [save](const std::filesystem::path& folder) {
        if (std::filesystem::exists(save)) std::filesystem::copy_file(save, folder / "save.dat");
    };
    return options;
}

// A player who has never played.
HeadlessGame::Setup NewPlayer() {
    HeadlessGame::Setup options;
    options.career = HeadlessGame::Career::NewPlayer;
    return options;
}

// A drag across the field as a player would aim.
void DragAcross(HeadlessGame& w) {
    w.Down({270, 480});
    w.Move({180, 540});
    w.Up({180, 540});
}

TEST(FirstTutorial, OpensHalfASecondInHoldsTheBallUntilOKAndNeverComesBack) {
    testing_support::TempFolder kept;
    {
        HeadlessGame w(NewPlayer());
        w.Start(kPrimerHoyo);
        w.Wait(0.45);
        EXPECT_FALSE(Shown(w));
        w.Wait(0.1);
        ASSERT_TRUE(Shown(w));
        EXPECT_TRUE(w.Component<engine::Animator>("CanvasTutorial/Ventana").GetBool("Iniciar"));
        EXPECT_TRUE(Held(w));

        // Long past the level's own release the ball is still held, and no drag shoots it.
        w.Wait(2.0);
        EXPECT_TRUE(Held(w));
        const int tiros = w.Only<game::Ball>().DevuelveTiros();
        DragAcross(w);
        w.Wait(0.5);
        EXPECT_EQ(w.Only<game::Ball>().DevuelveTiros(), tiros);

        w.Tap(kOK);
        EXPECT_TRUE(w.Only<game::DataManager>().tutorial1Mostrado);
        EXPECT_FALSE(w.Component<engine::Animator>("CanvasTutorial/Ventana").GetBool("Iniciar"));
        const auto saved = game::SaveFile(w.dataFolder()).Load();
        ASSERT_EQ(saved.status, game::SaveFile::Status::Loaded);
        EXPECT_TRUE(saved.data._tutorial1Mostrado);

        // The ball goes free only once the window has left.
        w.Wait(0.25);
        EXPECT_TRUE(Held(w));
        EXPECT_TRUE(Shown(w));
        w.Wait(0.1);
        EXPECT_FALSE(Held(w));
        EXPECT_EQ(w.ChildrenActive(kPanel, 0, 1), (std::vector<bool>{false, false}));

        // Playing the hole again does not bring it back.
        w.Tap("CanvasPausa/BotonPausa");
        w.Wait(0.6);
        const std::uint64_t level = w.AnyObject("GameControl").id();
        w.Tap("CanvasPausa/BotonRepetir");
        ASSERT_TRUE(w.RunUntil([&] { return w.AnyObject("GameControl").id() != level; }, 3.0));
        w.Wait(2.0);
        EXPECT_FALSE(Shown(w));
        EXPECT_FALSE(Held(w));

        std::filesystem::copy_file(w.dataFolder() / "save.dat", kept / "save.dat");
    }
    // A restart of the game: the level lets the ball go after its usual second.
    HeadlessGame again(Continuing(kept / "save.dat"));
    again.Start(kPrimerHoyo);
    again.Wait(0.6);
    EXPECT_FALSE(Shown(again));
    EXPECT_TRUE(Held(again));
    again.Wait(0.5);
    EXPECT_FALSE(Held(again));
    again.Wait(2.0);
    EXPECT_FALSE(Shown(again));
}

TEST(FirstTutorial, LeftWithoutOKItOpensAgainNextTime) {
    testing_support::TempFolder kept;
    {
        HeadlessGame w(NewPlayer());
        w.Start(kPrimerHoyo);
        w.Wait(1.0);
        ASSERT_TRUE(Shown(w));
        // The player leaves the game with the tutorial still open.
        if (std::filesystem::exists(w.dataFolder() / "save.dat"))
            std::filesystem::copy_file(w.dataFolder() / "save.dat", kept / "save.dat");
    }
    HeadlessGame again(Continuing(kept / "save.dat"));
    again.Start(kPrimerHoyo);
    again.Wait(0.6);
    EXPECT_TRUE(Shown(again));
    EXPECT_TRUE(Held(again));
    EXPECT_FALSE(again.Only<game::DataManager>().tutorial1Mostrado);
}

}  // namespace
