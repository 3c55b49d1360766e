// The real window, played from outside: key presses sent by xdotool (on an X server of the
// test's own) shoot with the keyboard, and a window run's recording (under the X server of
// DISPLAY) played back headless ends the same way.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/Preferences.h"
#include "engine/platform/support/TempFolder.h"
#include "support/Careers.h"
#include "window/support/OwnDisplay.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Other window tests on the same display may take the focus: this run plays on without it.
void KeepPlayingWithoutFocus(const fs::path& dataFolder) {
    engine::Preferences(dataFolder / std::string(engine::Preferences::kFileName))
        .SetInt("pausaSinFoco", 1);
}

// No sound device, and the sounds kept in `dir` rather than in the user's cache that other
// runs share.
std::string Quiet(const fs::path& dir) {
    return "SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null XDG_CACHE_HOME=" + (dir / "cache").string() +
           " ";
}

// The ball's fields after `seconds` of a headless run of Nivel1.1 with `input`.
json HeadlessBall(const fs::path& dir, const fs::path& input, double seconds) {
    const fs::path out = dir / "replay.json";
    testing_support::WriteTutorialSeenSave(dir / "replay-data");
    const std::string command =
        Quiet(dir) + MINIGOLF_BINARY " --headless --data-dir " + (dir / "replay-data").string() +
        " --scene Nivel1.1 --screen 540x960 --input " + input.string() + " --seconds " +
        std::to_string(seconds) + " --inspect Ball > " + out.string();
    if (std::system(command.c_str()) != 0) return nullptr;
    const json report = json::parse(ReadText(out));
    if (report.at("scene") != "Nivel1.1") return nullptr;  // the hole is over already
    return report.at("inspect").at("Ball");
}

TEST(DesktopInput, KeysSentToTheWindowShootAndTheRecordingPlaysBackHeadless) {
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no xdotool (install-deps --tests brings it)";
    // The keys go to the window that has the focus: on a display of its own, no other run's
    // window can take it.
    const window_test::OwnDisplay display;
    if (display.name().empty()) GTEST_SKIP() << "no X server (CI starts Xvfb)";
    const testing_support::TempFolder scratch;
    const fs::path& dir = scratch.Path();
    const fs::path recording = dir / "keys.json";
    testing_support::WriteTutorialSeenSave(dir / "data");
    // The ball is released 1.3 s into the hole; the keys come well after: show the aim, two
    // steps of power, shoot.
    const std::string command =
        "(export DISPLAY=" + display.name() + "; " + Quiet(dir) + MINIGOLF_BINARY " --data-dir " +
        (dir / "data").string() + " --scene Nivel1.1 --screen 540x960 --seconds 8 --record " +
        recording.string() +
        " & game=$!; xdotool search --sync --all --onlyvisible --pid $game --name 'Mini Golf' "
        "windowfocus --sync "
        "sleep 3 key "
        "--delay 120 Return Up Up Return; wait $game) > " +
        (dir / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadText(dir / "out.txt");
    const json events = json::parse(ReadText(recording));
    int confirms = 0;
    for (const json& e : events)
        confirms += e.value("action", "") == "keydown" && e.value("key", "") == "confirm";
    EXPECT_EQ(confirms, 2) << events.dump();
    const json ball = HeadlessBall(dir, recording, 8.0);
    ASSERT_TRUE(ball.is_object());
    EXPECT_EQ(ball.at("tiros"), ball.at("tirosMax").get<int>() - 1) << ball.dump();
}

TEST(DesktopInput, AWindowRunsRecordingHolesTheHoleHeadlessWithItsScore) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server (CI starts Xvfb)";
    const testing_support::TempFolder scratch;
    const fs::path& dir = scratch.Path();
    const fs::path recording = dir / "hole.json";
    testing_support::WriteTutorialSeenSave(dir / "data");
    KeepPlayingWithoutFocus(dir / "data");
    testing_support::WriteTutorialSeenSave(dir / "replay-data");
    KeepPlayingWithoutFocus(dir / "replay-data");
    const std::string command = Quiet(dir) + MINIGOLF_BINARY " --data-dir " +
                                (dir / "data").string() +
                                " --scene Nivel1.1 --screen 540x960 --seconds 8 --input " +
                                MINIGOLF_SOURCE_ROOT "/tests/holes/Nivel1.1.json --record " +
                                recording.string() + " > " + (dir / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadText(dir / "out.txt");
    const json expect =
        json::parse(ReadText(MINIGOLF_SOURCE_ROOT "/tests/holes/Nivel1.1.expect.json"));
    const json ball = HeadlessBall(dir, recording, 8.0);
    ASSERT_TRUE(ball.is_object());
    EXPECT_EQ(ball.at("hoyoHecho"), true) << ball.dump();
    EXPECT_EQ(ball.at("tirosMax").get<int>() - ball.at("tiros").get<int>(),
              expect.at("shots").get<int>());
}

}  // namespace
