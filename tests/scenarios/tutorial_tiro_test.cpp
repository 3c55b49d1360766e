// The first tutorial as a new player meets it in the first hole: it opens half a second in,
// holds the ball until "BotonOK" (and 0.3 s more), and once closed it never comes back, in
// this run or after a restart of the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "game/frontend/support/FrontWorld.h"
#include "game/play/Ball.h"
#include "game/state/DataManager.h"
#include "game/state/SaveFile.h"

namespace {

using frontend_test::FrontWorld;

// The first hole of the game, which carries the tutorial panel.
constexpr const char* kPrimerHoyo = "Nivel1.1";
constexpr const char* kPanel = "CanvasTutorial";
constexpr const char* kOK = "CanvasTutorial/Ventana/BotonOK";

bool Shown(FrontWorld& w) {
    return w.ChildrenActive(kPanel, 0, 1) == std::vector<bool>{true, true};
}
bool Held(FrontWorld& w) {
    return w.Only<game::Ball>().DevuelvePausado();
}

// A new game on the data folder another one left behind.
FrontWorld::Options Continuing(const std::filesystem::path& save) {
    FrontWorld::Options options;
    options.prepareData = [save](const std::filesystem::path& folder) {
        if (std::filesystem::exists(save)) std::filesystem::copy_file(save, folder / "save.dat");
    };
    return options;
}

// A player who has never played.
FrontWorld::Options NewPlayer() {
    FrontWorld::Options options;
    options.firstTutorialSeen = false;
    return options;
}

// A drag across the field as a player would aim.
void DragAcross(FrontWorld& w) {
    w.Down({270, 480});
    w.Frame();
    w.Move({180, 540});
    w.Frame();
    w.Up({180, 540});
    w.Frame();
}

TEST(FirstTutorial, OpensHalfASecondInHoldsTheBallUntilOKAndNeverComesBack) {
    testing_support::TempFolder kept;
    {
        FrontWorld w(kPrimerHoyo, NewPlayer());
        w.Seconds(0.45);
        EXPECT_FALSE(Shown(w));
        w.Seconds(0.1);
        ASSERT_TRUE(Shown(w));
        EXPECT_TRUE(w.Component<engine::Animator>("CanvasTutorial/Ventana").GetBool("Iniciar"));
        EXPECT_TRUE(Held(w));

        // Long past the level's own release the ball is still held, and no drag shoots it.
        w.Seconds(2.0);
        EXPECT_TRUE(Held(w));
        const int tiros = w.Only<game::Ball>().DevuelveTiros();
        DragAcross(w);
        w.Seconds(0.5);
        EXPECT_EQ(w.Only<game::Ball>().DevuelveTiros(), tiros);

        w.Tap(kOK);
        EXPECT_TRUE(w.Only<game::DataManager>().tutorial1Mostrado);
        EXPECT_FALSE(w.Component<engine::Animator>("CanvasTutorial/Ventana").GetBool("Iniciar"));
        const auto saved = game::SaveFile(w.dataFolder()).Load();
        ASSERT_EQ(saved.status, game::SaveFile::Status::Loaded);
        EXPECT_TRUE(saved.data._tutorial1Mostrado);

        // The ball goes free only once the window has left.
        w.Seconds(0.25);
        EXPECT_TRUE(Held(w));
        EXPECT_TRUE(Shown(w));
        w.Seconds(0.1);
        EXPECT_FALSE(Held(w));
        EXPECT_EQ(w.ChildrenActive(kPanel, 0, 1), (std::vector<bool>{false, false}));

        // Playing the hole again does not bring it back.
        w.Tap("CanvasPausa/BotonPausa");
        w.Seconds(0.6);
        const std::uint64_t level = w.Get("GameControl").id();
        w.Tap("CanvasPausa/BotonRepetir");
        ASSERT_TRUE(w.RunUntil([&] { return w.Get("GameControl").id() != level; }, 3.0));
        w.Seconds(2.0);
        EXPECT_FALSE(Shown(w));
        EXPECT_FALSE(Held(w));

        std::filesystem::copy_file(w.dataFolder() / "save.dat", kept / "save.dat");
    }
    // A restart of the game: the level lets the ball go after its usual second.
    FrontWorld again(kPrimerHoyo, Continuing(kept / "save.dat"));
    again.Seconds(0.6);
    EXPECT_FALSE(Shown(again));
    EXPECT_TRUE(Held(again));
    again.Seconds(0.5);
    EXPECT_FALSE(Held(again));
    again.Seconds(2.0);
    EXPECT_FALSE(Shown(again));
}

TEST(FirstTutorial, LeftWithoutOKItOpensAgainNextTime) {
    testing_support::TempFolder kept;
    {
        FrontWorld w(kPrimerHoyo, NewPlayer());
        w.Seconds(1.0);
        ASSERT_TRUE(Shown(w));
        // The player leaves the game with the tutorial still open.
        if (std::filesystem::exists(w.dataFolder() / "save.dat"))
            std::filesystem::copy_file(w.dataFolder() / "save.dat", kept / "save.dat");
    }
    FrontWorld again(kPrimerHoyo, Continuing(kept / "save.dat"));
    again.Seconds(0.6);
    EXPECT_TRUE(Shown(again));
    EXPECT_TRUE(Held(again));
    EXPECT_FALSE(again.Only<game::DataManager>().tutorial1Mostrado);
}

}  // namespace
