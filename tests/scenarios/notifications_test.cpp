// The reminder as the desktop keeps it: leaving the game schedules it a day ahead in the
// data folder's pending file, coming back cancels it, leaving again schedules a new one; and
// without a game state store nothing is scheduled.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/DateTime.h"
#include "engine/platform/LocalClock.h"
#include "support/HeadlessGame.h"

namespace {

using nlohmann::json;
using scenario::HeadlessGame;

// Reads the file from disk again on each call, so the checks see what was really written. If the
// file is missing the text is empty and json::parse throws, which fails the test instead of
// passing for an empty list.
json Pendientes(HeadlessGame& w) {
    std::ifstream in(w.dataFolder() / "notifications.json");
    const std::string text(std::istreambuf_iterator<char>(in), {});
    return json::parse(text);
}

TEST(Notificaciones, LeavingSchedulesTheReminderADayAheadAndComingBackCancelsIt) {
    HeadlessGame w;
    w.Start("Inicio");
    auto& clock = *w.world().services().Get<engine::LocalClock>();
    clock.SetStart(*engine::ParseIsoDateTime("2026-03-01T18:30:00"));
    w.Frame();
    EXPECT_EQ(Pendientes(w)["channels"], json::parse(R"([{"id": "channel_id",
        "name": "Default Channel", "description": "Generic notifications", "importance": 4}])"));
    EXPECT_EQ(Pendientes(w)["pending"], json::array());

    // The second round shows that a cancelled reminder does not keep the next one from being
    // scheduled.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        // Taken right before the focus is lost, with no frame in between, so the expected time
        // starts from the same clock reading: 86400 s after 2026-03-01T18:30:00 is
        // 2026-03-02T18:30:00.
        const std::string manana =
            engine::FormatIsoDateTime(engine::AddSeconds(clock.Now(), 86400));
        w.world().NotifyFocus(false);
        // Compares the whole array, so a second entry, an extra key or a reminder left from the
        // round before fails too.
        EXPECT_EQ(Pendientes(w)["pending"], json::array({{{"title", "Become a Master"},
                                                          {"text",
                                                           "Your career has not "
                                                           "finished. Don't give up!"},
                                                          {"smallIcon", "small_icon"},
                                                          {"largeIcon", "large_icon"},
                                                          {"channel", "channel_id"},
                                                          {"fireTime", manana}}}));
        w.Wait(1.0);
        w.world().NotifyFocus(true);
        EXPECT_EQ(Pendientes(w)["pending"], json::array());
        w.Wait(1.0);
    }
}

TEST(Notificaciones, WithoutAGameStateStoreNothingIsScheduled) {
    HeadlessGame w;
    w.Start("NotificacionesSinStore");
    w.Frame();
    w.world().NotifyFocus(false);
    // The file must exist here as well, with an empty list in it, or the read itself throws.
    EXPECT_EQ(Pendientes(w)["pending"], json::array());
}

TEST(Notificaciones, OnlyOneServiceLivesAndAReminderLeftFromAnEarlierRunIsCancelledOnReturn) {
    HeadlessGame::Setup options;
    // Leaves one reminder in the folder, as if from a run that ended without coming back.
    options.prepareData = [](const std::filesystem::path& folder) {
        std::ofstream(folder / "notifications.json") << R"({"channels": [], "pending": [
            {"title": "Become a Master", "text": "t", "smallIcon": "small_icon",
             "largeIcon": "large_icon", "channel": "channel_id",
             "fireTime": "2026-03-02T18:30:00"}]})";
    };
    HeadlessGame w(options);
    w.Start("Inicio");
    w.Frame();
    w.world().LoadScene("MenuPrincipal");
    w.Frames(2);
    // The focus was never lost in this run, so the return has to clear an entry that this run did
    // not schedule.
    w.world().NotifyFocus(true);
    EXPECT_EQ(Pendientes(w)["pending"], json::array());
    w.world().NotifyFocus(false);
    // Counted after two scenes have been loaded: a second service adding its own reminder would
    // make it 2.
    EXPECT_EQ(Pendientes(w)["pending"].size(), 1u) << "one service, one reminder";
}

}  // namespace
