// --record keeps a run's input as an input file in the data folder; played back with --input
// it ends the same way. A damaged recording is refused with its name and the reason.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/support/DeadProcess.h"
#include "scenarios/support/ProgramRun.h"
#include "support/Careers.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using scenario::Program;

// Runs the program on hole Nivel1.1 and checks what a recording leaves on disk, in the exit code
// and in the messages. A Player puts its save in place before the program starts, a first run
// writes a recording, and Replay feeds that file to another Player so that the two --inspect
// reports can be compared. The later tests cover damaged recordings, targets that cannot be
// written, paths that climb out of the records folder and the leftovers of a killed run.
const std::string kHoleInput = std::string(MINIGOLF_SOURCE_ROOT) + "/tests/holes/Nivel1.1.json";

// The folder is found by writing an empty file named probe and taking the parent of the path that
// Write returns, so every call leaves that file behind in the scratch folder.
fs::path ScratchOf(const Program& program) {
    return fs::path(program.Write("probe", "")).parent_path();
}

// A program whose player has closed the first tutorial, so the hole plays at once.
struct Player {
    // The constructor body runs after the member below it is built, so the scratch folder can
    // already be asked for here. The save has to be there before the first Run, or the tutorial
    // would stand in the way of the input.
    Player() { testing_support::WriteTutorialSeenSave(ScratchOf(program) / "data"); }
    Program program;
};

// Binary mode keeps the bytes as they are, which the file comparison in the first test relies on.
// A file that cannot be opened gives an empty string, so the searches made in the result then
// fail.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A second player's run of the first one's recording on the same hole, as long and reporting
// the same behaviour.
scenario::ProgramRun Replay(const fs::path& recording, const std::string& seconds,
                            const std::string& inspect) {
    // The recording is handed over by its full path, because this new player's own data folder
    // does not hold it. The seconds must match the first run, since the inspected state is
    // compared as it stands when the run ends.
    Player player;
    return player.program.Run({"--scene", "Nivel1.1", "--input", recording.string(), "--seconds",
                               seconds, "--inspect", inspect});
}

// The ball of the report: holed or not, and the balls left.
json BallOf(const std::string& report) {
    // Reading with at() throws when a key is missing, so a report without the ball fails the test
    // instead of comparing two nulls as equal.
    const json r = json::parse(report);
    const json& ball = r.at("inspect").at("Ball");
    return {{"hoyoHecho", ball.at("hoyoHecho")}, {"tiros", ball.at("tiros")}};
}

TEST(Record, ARecordedRunPlaysBackToTheSameEnd) {
    Player firstPlayer;
    const Program& first = firstPlayer.program;
    // The input file is played and recorded in the same run, so the recording can be held against
    // a known course of play.
    const auto played = first.Run({"--scene", "Nivel1.1", "--input", kHoleInput, "--record",
                                   "hole.json", "--seconds", "8", "--inspect", "Ball"});
    // Without a clean exit there is no report worth parsing, so the test stops here and shows
    // stderr.
    ASSERT_EQ(played.exitCode, 0) << played.err;
    // A relative name lands in the data folder's records.
    const fs::path recording = ScratchOf(first) / "data" / "records" / "hole.json";
    ASSERT_TRUE(fs::is_regular_file(recording));
    // The count belongs to this input file played for eight seconds; changing either may change
    // the number expected here.
    EXPECT_NE(played.out.find("Recording written: " + recording.string() + " (10 events)"),
              std::string::npos)
        << played.out;

    const auto replayed = Replay(recording, "8", "Ball");
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(BallOf(replayed.out), BallOf(played.out));
    // Two runs that both missed the hole would also compare equal, so the ball must be shown to
    // have gone in.
    EXPECT_EQ(BallOf(replayed.out).at("hoyoHecho"), true);
    // Recorded again, the recording of a recording is the same file.
    Player thirdPlayer;
    const Program& third = thirdPlayer.program;
    const fs::path again = ScratchOf(third) / "again.json";
    // An absolute path is used as it stands, so this copy lands directly in the scratch folder and
    // not under data/records.
    const auto copied = third.Run({"--scene", "Nivel1.1", "--input", recording.string(), "--record",
                                   again.string(), "--seconds", "8"});
    ASSERT_EQ(copied.exitCode, 0) << copied.err;
    // Comparing whole files is stricter than comparing the ball: a time that shifted a little on
    // each pass would show here even if the ball still went in.
    EXPECT_EQ(ReadText(again), ReadText(recording));
}

TEST(Record, AFocusLostInARecordedRunPausesItsPlaybackToo) {
    Player firstPlayer;
    const Program& first = firstPlayer.program;
    // Focus is lost at 2.0 s and back at 2.5 s, well before the run ends at 4 s, so the report
    // shows what remains after the focus has returned.
    const std::string blur = first.Write("blur.json", R"([
        {"t": 2.0, "action": "focus", "focused": false},
        {"t": 2.5, "action": "focus", "focused": true}
    ])");
    const fs::path recording = ScratchOf(first) / "blur-recorded.json";
    const auto played =
        first.Run({"--scene", "Nivel1.1", "--input", blur, "--record", recording.string(),
                   "--seconds", "4", "--inspect", "CheckPause"});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const std::string text = ReadText(recording);
    // The text searched for has no spaces after the colons and commas, unlike the input above, so
    // it depends on the compact form and the key order in which recordings are written.
    EXPECT_NE(text.find(R"("action":"focus","focused":false)"), std::string::npos) << text;
    const auto replayed = Replay(recording, "4", "CheckPause");
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    const json a = json::parse(played.out).at("inspect").at("CheckPause");
    // The game is still paused at 4 s although focus came back at 2.5 s: regaining it does not
    // resume play. This also keeps the comparison below from passing on two runs that never
    // paused.
    EXPECT_EQ(a.at("juegoPausado"), true) << a.dump();
    EXPECT_EQ(json::parse(replayed.out).at("inspect").at("CheckPause"), a);
}

TEST(Record, KeysAreRecordedAndPlayBack) {
    Player firstPlayer;
    const Program& first = firstPlayer.program;
    // Confirm is pressed once, left is then held from 3.2 to 3.5 s, and confirm is pressed again
    // at 3.6 s. The hold matters as much as the presses, so the keyup times have to survive
    // recording too.
    const std::string keys = first.Write("keys.json", R"([
        {"t": 3.0, "action": "keydown", "key": "confirm"},
        {"t": 3.1, "action": "keyup", "key": "confirm"},
        {"t": 3.2, "action": "keydown", "key": "left"},
        {"t": 3.5, "action": "keyup", "key": "left"},
        {"t": 3.6, "action": "keydown", "key": "confirm"},
        {"t": 3.7, "action": "keyup", "key": "confirm"}
    ])");
    const fs::path recording = ScratchOf(first) / "keys-recorded.json";
    const auto played = first.Run({"--scene", "Nivel1.1", "--input", keys, "--record",
                                   recording.string(), "--seconds", "6", "--inspect", "TouchBall"});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const auto replayed = Replay(recording, "6", "TouchBall");
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    const json a = json::parse(played.out).at("inspect").at("TouchBall");
    const json b = json::parse(replayed.out).at("inspect").at("TouchBall");
    EXPECT_EQ(a.at("force"), b.at("force"));
    // Equal forces prove nothing if the keys did nothing in both runs, so a force of zero is ruled
    // out.
    EXPECT_NE(a.at("force"), json::parse(R"([0.0, 0.0])")) << a.dump();
}

TEST(Record, AGamepadsStickAndTriggerAreRecordedAndPlayBack) {
    Player firstPlayer;
    const Program& first = firstPlayer.program;
    // The stick vector has length 1 (0.36 + 0.64). The later aim events leave out the stick, and
    // the last one the power as well, so partly filled events go through recording and playback
    // too.
    const std::string pad = first.Write("pad.json", R"([
        {"t": 3.0, "action": "aim", "stick": [-0.6, 0.8], "power": 0.25},
        {"t": 3.2, "action": "aim", "power": 0.25},
        {"t": 3.3, "action": "keydown", "key": "confirm"},
        {"t": 3.4, "action": "keyup", "key": "confirm"},
        {"t": 3.5, "action": "aim"}
    ])");
    const fs::path recording = ScratchOf(first) / "pad-recorded.json";
    const auto played = first.Run({"--scene", "Nivel1.1", "--input", pad, "--record",
                                   recording.string(), "--seconds", "5", "--inspect", "TouchBall"});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    // The recording must hold the pad's input as aim events of its own, beside the confirm key
    // that is also pressed.
    EXPECT_NE(ReadText(recording).find(R"("action":"aim")"), std::string::npos);
    const auto replayed = Replay(recording, "5", "TouchBall");
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    const json a = json::parse(played.out).at("inspect").at("TouchBall");
    EXPECT_EQ(json::parse(replayed.out).at("inspect").at("TouchBall").at("force"), a.at("force"));
    // Up and to the left, as the stick pointed.
    EXPECT_LT(a.at("force")[0].get<double>(), 0.0) << a.dump();
    // The stick's -0.6 and 0.8 must come out as a negative x and a positive y; the size of the
    // force is left open.
    EXPECT_GT(a.at("force")[1].get<double>(), 0.0) << a.dump();
}

TEST(Record, ADamagedRecordingIsRefusedWithItsNameAndTheReason) {
    Player firstPlayer;
    const Program& first = firstPlayer.program;
    const auto played = first.Run(
        {"--scene", "Nivel1.1", "--input", kHoleInput, "--record", "hole.json", "--seconds", "3"});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    // A real recording supplies the text for the first case, so the cut falls in what the program
    // itself writes.
    const std::string whole = ReadText(ScratchOf(first) / "data" / "records" / "hole.json");
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // Three stages of reading are covered: half a recording is no longer valid JSON, the key
    // "jump" is valid JSON but not a known key, and "{}" is valid JSON of the wrong kind.
    const Case cases[] = {
        {"cut short", whole.substr(0, whole.size() / 2), "line"},
        {"an event bent", R"([{"t": 1, "action": "keydown", "key": "jump"}])", "is none of"},
        {"not a list", "{}", "expected a list of events"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player secondPlayer;
        const Program& second = secondPlayer.program;
        const std::string file = second.Write("damaged.json", c.text);
        const auto run = second.Run({"--scene", "Nivel1.1", "--input", file, "--seconds", "1"});
        EXPECT_EQ(run.exitCode, 3);
        // The message must carry the path just as it was passed on the command line, so the player
        // can tell which file was refused.
        EXPECT_NE(run.err.find(file), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    }
}

// A device like /dev/full: made in the scratch folder where this may make devices (as root,
// where /dev/full itself could be replaced), else /dev/full, which no other user can replace.
fs::path FullDevice(const fs::path& scratch) {
    const fs::path node = scratch / "full";
    // Device 1, 7 is the number of /dev/full on Linux. mknod also fails if the node already
    // exists, so a second call for the same scratch folder would give /dev/full.
    if (::mknod(node.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) == 0) return node;
    return "/dev/full";
}

TEST(Record, ARecordingThatCannotBeWrittenFailsTheRunAndSaysWhy) {
    struct Case {
        const char* what;
        // Sets up the obstacle in the scratch folder and returns the path to pass to --record;
        // leftAsItWas then checks that the run neither replaced nor removed it.
        std::function<fs::path(const fs::path& scratch)> plant;
        const char* reason;
        std::function<bool(const fs::path&)> leftAsItWas;
    };
    const Case cases[] = {
        {"a FIFO",
         [](const fs::path& scratch) {
             ::mkfifo((scratch / "fifo.json").c_str(), 0600);
             // Opening a FIFO for writing blocks while nobody reads it, so the program has to look
             // at the kind of file first or this run would hang.
             return scratch / "fifo.json";
         },
         "is not a regular file", [](const fs::path& p) { return fs::is_fifo(p); }},
        {"a folder",
         [](const fs::path& scratch) {
             fs::create_directory(scratch / "folder.json");
             return scratch / "folder.json";
         },
         "is a folder", [](const fs::path& p) { return fs::is_directory(p); }},
        // Once replaced by the recording when the game ran as root.
        {"a device", FullDevice, "is not a regular file",
         [](const fs::path& p) { return fs::is_character_file(fs::symlink_status(p)); }},
        // Once only a line in the log, and the run said all was well.
        {"in a file, not a folder",
         [](const fs::path& scratch) {
             std::ofstream(scratch / "file.txt") << "a file\n";
             // The target lies below a regular file, so it can never exist itself; the check
             // afterwards therefore looks at its parent. The reason is the system's own text for
             // ENOTDIR.
             return scratch / "file.txt" / "rec.json";
         },
         "Not a directory", [](const fs::path& p) { return fs::is_regular_file(p.parent_path()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player player;
        const fs::path target = c.plant(ScratchOf(player.program));
        const auto run = player.program.Run({"--scene", "Nivel1.1", "--input", kHoleInput,
                                             "--record", target.string(), "--seconds", "1"});
        EXPECT_EQ(run.exitCode, 6) << "the documented status of a recording not written";
        EXPECT_NE(
            run.err.find("minigolf: the recording " + target.string() + " could not be written ("),
            std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_TRUE(c.leftAsItWas(target));
    }
}

TEST(Record, ARelativePathThatGoesOutOfTheRecordsFolderIsRefused) {
    // From data/records the first path would land in the scratch folder and the second in data,
    // since "a/.." cancels out. The last one leaves the folder and comes back into it, and is
    // refused all the same.
    for (const char* file : {"../../escaped.json", "a/../../escaped.json", "..", "../records/x"}) {
        SCOPED_TRACE(file);
        Player player;
        const auto run = player.program.Run(
            {"--scene", "Nivel1.1", "--input", kHoleInput, "--record", file, "--seconds", "1"});
        EXPECT_EQ(run.exitCode, 2) << "a usage error";
        EXPECT_NE(
            run.err.find("--record: \"" + std::string(file) + "\" goes out of the records folder"),
            std::string::npos)
            << run.err;
        // The search starts at the scratch folder, above data, so it covers the places where both
        // escaped.json paths would have landed.
        for (const auto& entry : fs::recursive_directory_iterator(ScratchOf(player.program)))
            EXPECT_NE(entry.path().filename(), "escaped.json") << entry.path();
    }
    // Down into the records folder is where a relative name belongs.
    Player player;
    // The "." drops out of the path, and the folder "mine" does not exist yet, so the run has to
    // create it.
    const auto run = player.program.Run({"--scene", "Nivel1.1", "--input", kHoleInput, "--record",
                                         "mine/./hole.json", "--seconds", "1"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(
        fs::is_regular_file(player.program.DataFolder() / "records" / "mine" / "hole.json"));
}

TEST(Record, WhatARunKilledWhileRecordingLeftIsRemovedOnTheNextStart) {
    Player player;
    const fs::path records = player.program.DataFolder() / "records";
    fs::create_directories(records);
    // The process id in a temporary file's name tells whose it is; an id that no longer runs marks
    // the file as abandoned.
    const std::string dead = std::to_string(testing_support::DeadProcessId());
    std::ofstream(records / "hole.json") << "[]\n";
    std::ofstream(records / (".hole.json." + dead + "-0.tmp")) << "[{\"t\": 1,";
    // Another recording's name and another number after the id: the cleanup must not depend on
    // either.
    std::ofstream(records / (".other.json." + dead + "-4.tmp")) << "[";
    // No --record is given, so the cleanup has to happen on a plain start as well.
    const auto run = player.program.Run({"--scene", "Nivel1.1", "--seconds", "0.1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(records))
        names.push_back(entry.path().filename().string());
    // The finished recording must survive. With a single name expected, the unspecified order of
    // the directory listing does not matter.
    EXPECT_EQ(names, std::vector<std::string>{"hole.json"});
}

}  // namespace
