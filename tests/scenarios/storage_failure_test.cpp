// A platform whose files reach their storage after the write (the browser, whose data folder
// is copied to its own storage afterwards) reports a refusal later, between frames: the
// player is told as for a save that failed on the spot, once for each kind of trouble, and
// the run's report lists it.

#include <gtest/gtest.h>

#include <cerrno>

#include "app/Report.h"
#include "engine/platform/StorageFailures.h"
#include "game/state/SaveFileNotice.h"
#include "support/HeadlessGame.h"

namespace {

TEST(StorageFailures, ARefusalReportedLaterShowsTheSaveNoticeOnceAndReachesTheReport) {
    scenario::HeadlessGame game;
    game.Start("MenuPrincipal");
    game.Frames(2);
    auto* failures = game.world().services().Get<engine::StorageFailures>();
    ASSERT_NE(failures, nullptr) << "every world has the service, whatever its platform";
    EXPECT_EQ(game::SaveFileNotice::Of(game.world()), nullptr);

    failures->Report({EIO, "store /data in the browser's storage"});
    failures->Report({EIO, "store /data in the browser's storage"});
    game.Frame();
    const game::SaveFileNotice* notice = game::SaveFileNotice::Of(game.world());
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->shown());
    EXPECT_EQ(notice->failures().size(), 1u) << "one cause, told once";
    EXPECT_FALSE(failures->HasPending());

    const auto saveFailures = app::SaveFailures(game.world());
    ASSERT_EQ(saveFailures.size(), 1u);
    EXPECT_EQ(saveFailures[0]["notice"], game::SaveFileNotice::kText);
    EXPECT_NE(saveFailures[0]["error"].get<std::string>().find("browser's storage"),
              std::string::npos);

    // The notice outlives a scene change with the store, and the game goes on.
    game.Start("Nivel1.1");
    game.Frames(2);
    EXPECT_EQ(game.sceneName(), "Nivel1.1");
}

}  // namespace
