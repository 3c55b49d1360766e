/*
 * Tests the pending reminders that FileNotifications keeps in a JSON file, mainly that whatever it
 * writes can be read back. Each test plants a file and then constructs an object, which loads the
 * file at once; a second object on the same path plays the part of the next start. Limits on the
 * number of reminders and on the file's size both apply, and the oldest give way to the newest.
 * The clock is passed in as a function that returns a fixed time, so fire times can be compared
 * exactly.
 */
#include "engine/platform/LocalNotifications.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/support/TempFolder.h"

namespace {

using nlohmann::json;
using testing_support::Bytes;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// The clock in every test. One day (86400 seconds) later is 2026-03-02T18:30:00, which is also the
// default fire time of a planted reminder, so none of them is due yet.
const engine::DateTime kNow = *engine::ParseIsoDateTime("2026-03-01T18:30:00");
const engine::LocalNotification kReminder{"Become a Master", "Your career has not finished.",
                                          "small_icon", "large_icon", "channel_id"};

json Pending(const std::string& title, const std::string& fireTime = "2026-03-02T18:30:00") {
    return {{"title", title}, {"fireTime", fireTime}};
}

// A file planted in the data folder, written without the game's indentation.
struct PlantedNotifications {
    const char* name;
    json (*content)();
    std::size_t pendingAfterSend;  // what the next start reads back once a reminder is sent
};

// gtest finds this by argument lookup and prints the case's name instead of the raw bytes of the
// struct.
void PrintTo(const PlantedNotifications& c, std::ostream* os) {
    *os << c.name;
}

class NotificationsPlantedTest : public ::testing::TestWithParam<PlantedNotifications> {};

TEST_P(NotificationsPlantedTest, TheFileWrittenIsOneTheNextStartReadsWithTheNewReminderInIt) {
    // Once rewritten at 423 KB, past the 256 KB read back: the next start lost every reminder.
    TempFolder folder;
    const auto file = folder / engine::FileNotifications::kFileName;
    const std::string planted = GetParam().content().dump();
    // The planted file must itself be within the limit: the case is about a readable file that
    // could outgrow the limit when rewritten, not about one refused at the start.
    ASSERT_LE(planted.size(), engine::FileNotifications::kMaxFileBytes);
    WriteBytes(file, Bytes(planted));
    {
        // The inner scope ends this object before the file is measured and read again, as the end
        // of a run would.
        engine::FileNotifications notifications(file, [] { return kNow; });
        EXPECT_LE(notifications.pending().size(), engine::FileNotifications::kMaxPending);
        notifications.RegisterChannel({"channel_id", "Default Channel", "Generic", 4});
        notifications.Send(kReminder, 86400);
    }
    EXPECT_LE(std::filesystem::file_size(file), engine::FileNotifications::kMaxFileBytes);
    engine::FileNotifications again(file, [] { return kNow; });
    ASSERT_EQ(again.pending().size(), GetParam().pendingAfterSend);
    // New reminders go to the back, so whatever is dropped to make room must come from the older
    // ones before it.
    EXPECT_EQ(again.pending().back().notification.title, kReminder.title) << "the newest stays";
    EXPECT_EQ(engine::FormatIsoDateTime(again.pending().back().fireTime), "2026-03-02T18:30:00");
    EXPECT_EQ(folder.Names(), std::set<std::string>{"notifications.json"});
}

INSTANTIATE_TEST_SUITE_P(
    Files, NotificationsPlantedTest,
    ::testing::Values(
        PlantedNotifications{"ThousandsOfShortReminders",
                             [] {
                                 json pending = json::array();
                                 // At about 50 bytes each these come to some 230,000 bytes, which
                                 // fits unindented; the limit on their number then cuts them down.
                                 for (int i = 0; i < 4500; ++i)
                                     pending.push_back(Pending("r" + std::to_string(i)));
                                 return json{{"pending", pending}};
                             },
                             engine::FileNotifications::kMaxPending},
        PlantedNotifications{"AFewHugeReminders",
                             [] {
                                 json pending = json::array();
                                 // Five titles of 52,224 bytes make 261,120, leaving 1,024 of the
                                 // 256 KB for everything else. With the reminder sent there are
                                 // six, and five are read back: one old one gave way.
                                 for (int i = 0; i < 5; ++i)
                                     pending.push_back(Pending(std::string(51 * 1024, 'a' + i)));
                                 return json{{"pending", pending}};
                             },
                             5},
        PlantedNotifications{"OneReminderAsLargeAsTheFile",
                             [] {
                                 // The 100 bytes left free hold the roughly 60 bytes of JSON
                                 // around the title. Only the new reminder is read back, so the
                                 // planted one is given up entirely.
                                 return json{
                                     {"pending",
                                      json::array({Pending(std::string(
                                          engine::FileNotifications::kMaxFileBytes - 100, 'x'))})}};
                             },
                             1},
        PlantedNotifications{
            "AFewOrdinaryReminders",
            [] {
                return json{{"pending", json::array({Pending("one"), Pending("two")})}};
            },
            3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NotificationsTest, ReadsBackAtMostTheNewestPendingInTheirOrder) {
    TempFolder folder;
    const auto file = folder / engine::FileNotifications::kFileName;
    json pending = json::array();
    for (int i = 0; i < 20; ++i)
        pending.push_back(Pending("r" + std::to_string(i)));
    WriteBytes(file, Bytes(json{{"pending", pending}}.dump()));
    // Cleared before the object is constructed, because the message looked for below is logged
    // while the file loads.
    engine::Log::Instance().Clear();

    engine::FileNotifications notifications(file, [] { return kNow; });
    // Of r0 to r19 the last sixteen stay, r4 to r19, still in file order.
    ASSERT_EQ(notifications.pending().size(), 16u);
    EXPECT_EQ(notifications.pending().front().notification.title, "r4");
    EXPECT_EQ(notifications.pending().back().notification.title, "r19");
    EXPECT_TRUE(engine::Log::Instance().Contains(
        "Notifications: 4 of the oldest pending dropped (16 are kept)"));
    // The list is already full, so adding one pushes out r4 and leaves r5 in front.
    notifications.Send(kReminder, 60);
    ASSERT_EQ(notifications.pending().size(), 16u);
    EXPECT_EQ(notifications.pending().front().notification.title, "r5");
    EXPECT_EQ(notifications.pending().back().notification.title, kReminder.title);
}

TEST(NotificationsTest, AStartRemovesTheTemporariesOfAWriterThatDied) {
    // Once left behind in about half of the runs killed while they wrote the file.
    TempFolder folder;
    const auto file = folder / engine::FileNotifications::kFileName;
    // A child that has exited and been waited for supplies the id of a process that no longer
    // runs.
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string dead = ".notifications.json." + std::to_string(child) + "-0.tmp";
    // Guards the name built by hand: if the writer's pattern changed, the test would stop here and
    // not at a puzzling leftover below.
    ASSERT_TRUE(engine::IsTemporaryFileOf(file, dead));
    WriteBytes(folder / dead, Bytes("{\"pend"));

    // Construction alone does the clearing, with nothing sent. The empty folder also shows that a
    // start without reminders writes no file of its own.
    engine::FileNotifications notifications(file, [] { return kNow; });
    EXPECT_TRUE(folder.Names().empty());
}

}  // namespace
