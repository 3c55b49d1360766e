// The headless program on a fixture scene and on a real hole, as a test or a tool runs it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The exit code stays -1 when the pipe cannot be opened or the shell does not exit normally, so a
// check for 0 fails in both cases.
struct RunResult {
    int exitCode = -1;
    std::string out;
};

RunResult Minigolf(const std::string& args) {
    // The shell splits this line, so a path with a space in args would break into two arguments.
    // Stderr is dropped, leaving only stdout to be parsed as JSON.
    const std::string command = "MINIGOLF_SCENE_PATH=" MINIGOLF_SOURCE_ROOT
                                "/tests/fixtures/scenes " MINIGOLF_BINARY " --headless " +
                                args + " 2>/dev/null";
    RunResult run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    std::size_t n;
    // Reads to end of file before pclose waits: a child blocked on a full pipe would never exit.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.out.append(buffer.data(), n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(HeadlessRun, FixtureSceneReportsTheInspectedTypesFields) {
    const testing_support::TempFolder scratch;
    RunResult run = Minigolf(
        "--data-dir " + (scratch / "data").string() +
        " --scene FixtureDrop --seconds 10 --inspect Rigidbody2D --inspect CircleCollider2D"
        " --inspect Ball");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    auto report = nlohmann::json::parse(run.out);
    EXPECT_EQ(report["scene"], "FixtureDrop");
    // 10 seconds at 60 frames a second.
    EXPECT_EQ(report["frames"], 600);
    EXPECT_EQ(report["inspect"]["Rigidbody2D"]["bodyType"], "dynamic");
    EXPECT_EQ(report["inspect"]["Rigidbody2D"]["isBullet"], true);
    EXPECT_FLOAT_EQ(report["inspect"]["CircleCollider2D"]["radius"].get<float>(), 0.25f);
    // On a non-const json, operator[] adds a missing key as null, so this holds whether the report
    // omits Ball or gives null.
    EXPECT_TRUE(report["inspect"]["Ball"].is_null());  // no such behaviour in that scene
}

TEST(HeadlessRun, SameSeedClockAndInputGiveTheSameReportOnARealHole) {
    const testing_support::TempFolder scratch;
    // The temporary stream below closes at the end of its statement, so the input is on disk
    // before the first run.
    const fs::path input = scratch / "input.json";
    // After the camera intro from the cup has let the ball go.
    std::ofstream(input) << R"([{"t": 3.0, "action": "down", "x": 270, "y": 600},
        {"t": 3.2, "action": "move", "x": 180, "y": 690},
        {"t": 3.4, "action": "up", "x": 150, "y": 720}])";
    std::string reports[2];
    for (int i = 0; i < 2; ++i) {
        // Each run has its own data folder, data-0 and data-1, so nothing saved by the first can
        // change the second.
        RunResult run =
            Minigolf("--data-dir " + (scratch / ("data-" + std::to_string(i))).string() +
                     " --scene Nivel1.2 --seconds 7 --seed 11 --clock 2026-05-01T10:00:00"
                     " --input " +
                     input.string() + " --inspect Ball --inspect TouchBall");
        ASSERT_EQ(run.exitCode, 0);
        reports[i] = run.out;
    }
    // Compares the raw text, so key order and number formatting must match too.
    EXPECT_EQ(reports[0], reports[1]);
    auto report = nlohmann::json::parse(reports[0]);
    // Two runs that both ignored the drag would also be equal; the ball count rules that out.
    EXPECT_EQ(report["inspect"]["Ball"]["tiros"], 2) << "the scripted shot was taken";
}

}  // namespace
