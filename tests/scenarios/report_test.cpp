// The headless program as a player's machine runs it: real scene files, a fresh data folder,
// the JSON report on stdout and errors on stderr.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/support/TempFolder.h"
#include "game/state/GameData.h"
#include "game/state/SaveFile.h"
#include "game/state/SaveFileFormat.h"
#include "support/Careers.h"

// Starts the built binary as a separate process and judges it by its exit code, stdout, stderr and
// the save file it leaves. ReportTest builds the command line and settles the scene path variable;
// RunProgram spawns the child, waits for it and reads its output files into an Outcome, from which
// the tests parse the JSON report. Runs within one test share a scratch folder and must follow one
// another, because each overwrites the output files of the last. The child's environment is copied
// from environ.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::ReadBytes;
using testing_support::TempFolder;

// An exit status lies between 0 and 255, so -1 cannot be mistaken for one. It also stays when the
// program could not be started at all.
struct Outcome {
    int exitCode = -1;  // -1 when the program did not exit by itself (a signal)
    std::string out;
    std::string err;
};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the built program with `args`; its stdout and stderr go to files in `scratch`.
// `env` adds or, with nullopt, removes variables of this process's environment.
Outcome RunProgram(const std::vector<std::string>& args, const fs::path& scratch,
                   const std::map<std::string, std::optional<std::string>>& env = {}) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        // A variable named in env is dropped here whether it is to be removed or replaced, so the
        // child never gets the inherited value beside the new one. With LC_ALL set to C, an
        // inherited LC_ALL is skipped and LC_ALL=C is added below.
        if (!env.count(name)) environment.push_back(entry);
    }
    for (const auto& [name, value] : env)
        if (value) environment.push_back(name + "=" + *value);

    std::vector<std::string> argv = {MINIGOLF_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    // posix_spawn wants arrays of plain char pointers. They point into the strings of argv, which
    // must not grow or change from here until the child is started.
    std::vector<char*> argvPtrs;
    for (std::string& a : argv)
        argvPtrs.push_back(a.data());
    // The list has no length of its own; the null pointer marks its end, as it does for the
    // environment below.
    argvPtrs.push_back(nullptr);
    std::vector<char*> envPtrs;
    for (std::string& e : environment)
        envPtrs.push_back(e.data());
    envPtrs.push_back(nullptr);

    const fs::path outPath = scratch / "stdout.txt";
    const fs::path errPath = scratch / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With /dev/null as its input the child reads end of file at once and cannot wait for a
    // terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Files need no reading while the child runs, whereas a full pipe would block it as this
    // process waits. O_TRUNC clears what an earlier run in the same folder left.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    // The error number is the return value and not errno, which is why strerror is given `spawned`
    // further down.
    const int spawned =
        posix_spawn(&pid, argvPtrs[0], &actions, nullptr, argvPtrs.data(), envPtrs.data());
    // The actions are released before the result is looked at, so the early return leaks nothing.
    posix_spawn_file_actions_destroy(&actions);
    Outcome outcome;
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << MINIGOLF_BINARY << ": " << std::strerror(spawned);
        return outcome;
    }
    int status = 0;
    // A signal to the test process can interrupt the wait; without the retry the output would be
    // read while the child still runs.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal has no exit status, so exitCode keeps its -1.
    if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    outcome.out = ReadText(outPath);
    outcome.err = ReadText(errPath);
    return outcome;
}

// A newline at the end adds no empty line: "a\nb\n" gives two lines and an empty text none.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// What a new installation's store shows: the career of the first start and a clean run.
const json kNewStore = {
    {"nivelPlayer", 1},
    {"nivelExperiencia", 0.0},
    {"nivelExperienciaMax", 100.0},
    {"nivelPlayerMax", 40},
    {"powerPlayer", 20},
    {"powerPlayerMax", 100},
    {"mundo", 0},
    {"tiros", 2},
    {"bolasCompradas", 1},
    {"bolasAlquiladas", 0},
    {"intentos", 1},
    {"holesInOne", 0},
    {"monedas", 0},
    {"botonBolaExtraUtilizado", false},
    {"botonNuevaOportunidadUtilizado", false},
    {"tutorial1Mostrado", false},
    {"tutorialSeleccionBolasMostrado", false},
    {"tutorialDesafioDiarioMostrado", false},
    {"primerNivelCompletado", false},
    {"rateMostrado", false},
    {"desafioDiarioPractica", false},
    {"rango", 0},
    {"estrellasRango", 0},
    {"estrellasTotales", 0},
    {"desafioDiarioIniciado", false},
    {"desafioDiarioJugado", false},
    {"tiempoDesafioDiario", ""},
    {"textoInicioDesafioDiarioMostrado", false},
    {"textoInicioDesafioDiarioPracticaMostrado", false},
    {"anuncioTamrelMostrado", false},
    {"partidaIniciada", false},
    {"_puntuaciones", std::vector<int>(18, -2)},
};

// GoogleTest builds a new fixture object for each test, so every test begins with its own scratch
// folder while the runs inside it share one.
class ReportTest : public ::testing::Test {
  protected:
    // The menu scene for two seconds with the store inspected, on `dataDir`.
    std::vector<std::string> MenuRun(const fs::path& dataDir,
                                     std::vector<std::string> extra = {}) const {
        std::vector<std::string> args = {"--headless", "--data-dir",    dataDir.string(),
                                         "--scene",    "MenuPrincipal", "--seconds",
                                         "2",          "--inspect",     "DataManager"};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    Outcome RunHere(const std::vector<std::string>& args,
                    const std::map<std::string, std::optional<std::string>>& env = {}) const {
        // The tests are to see the real scene files, so a scene path set in the developer's shell
        // is removed by default. The caller's entries are applied afterwards and win, which lets
        // the broken scenes below set it again.
        std::map<std::string, std::optional<std::string>> withoutFixtures = {
            {"MINIGOLF_SCENE_PATH", std::nullopt}};
        for (const auto& [name, value] : env)
            withoutFixtures[name] = value;
        return RunProgram(args, scratch_.Path(), withoutFixtures);
    }

    TempFolder scratch_;
};

TEST_F(ReportTest, AFirstRunCreatesTheSaveFileAndReportsANewStore) {
    const fs::path dataDir = scratch_ / "data";  // not there yet
    // Numbers as the C locale writes them, for the camera fit's ratio line.
    const std::map<std::string, std::optional<std::string>> c = {{"LC_ALL", "C"}};
    Outcome run = RunHere(MenuRun(dataDir), c);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    json report = json::parse(run.out);
    EXPECT_EQ(report["scene"], "MenuPrincipal");
    // Two seconds at 60 frames per second.
    EXPECT_EQ(report["frames"], 120);
    // The missing save, then the menu camera fitting the default screen.
    const json fit = json::array({"WIDTH: 540 / HEIGH: 960", "1.78", "IPHONE"});
    // The ratio is 960 / 540 = 1.777..., written as 1.78. The whole log is compared, so any
    // additional line fails the test.
    EXPECT_EQ(report["log"], json::array({"File not found", fit[0], fit[1], fit[2]}));
    EXPECT_EQ(report["inspect"]["DataManager"], kNewStore);

    ASSERT_TRUE(fs::is_regular_file(dataDir / "save.dat"));
    game::GameDataReadResult saved = game::ReadGameDataStream(ReadBytes(dataDir / "save.dat"));
    // The data may be read only once the result is known to be good, hence the assertion before it
    // is dereferenced.
    ASSERT_TRUE(saved) << saved.error;
    EXPECT_EQ(*saved.data, testing_support::kNewCareer);

    // The next start reads the file it left and leaves it as it was.
    const std::vector<std::uint8_t> bytes = ReadBytes(dataDir / "save.dat");
    Outcome again = RunHere(MenuRun(dataDir), c);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    json second = json::parse(again.out);
    // "File not found" is gone from the log this time, which shows that the save of the first run
    // was found.
    EXPECT_EQ(second["log"], fit);
    EXPECT_EQ(second["inspect"]["DataManager"], kNewStore);
    EXPECT_EQ(ReadBytes(dataDir / "save.dat"), bytes);
}

TEST_F(ReportTest, ACareerOnDiskShowsInTheReport) {
    const fs::path dataDir = scratch_ / "data";
    fs::create_directory(dataDir);
    game::GameData career;
    career._nivelPlayer = 5;
    career._world = 3;
    career._monedas = 170;
    career._tiempoDesafioDiario = "3/8/2026 9:05:03 PM";
    ASSERT_TRUE(game::SaveFile(dataDir).Save(career));

    Outcome run = RunHere(MenuRun(dataDir));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    json store = json::parse(run.out)["inspect"]["DataManager"];
    // Starting from the new store and changing four entries also checks that the remaining fields
    // kept their defaults. The names differ between the two sides: _world in the save is mundo in
    // the report.
    json expected = kNewStore;
    expected["nivelPlayer"] = 5;
    expected["mundo"] = 3;
    expected["monedas"] = 170;
    expected["tiempoDesafioDiario"] = "3/8/2026 9:05:03 PM";
    EXPECT_EQ(store, expected);
}

TEST_F(ReportTest, TheSameSeedAndClockGiveTheSameReport) {
    const std::vector<std::string> fixed = {"--seed", "7", "--clock", "2026-03-07T21:05:03"};
    // Each run gets its own empty data folder. In a shared one the second run would find the first
    // one's save, and its log would lack the "File not found" line.
    Outcome first = RunHere(MenuRun(scratch_ / "one", fixed));
    Outcome second = RunHere(MenuRun(scratch_ / "two", fixed));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // Two empty outputs would be equal as well.
    EXPECT_FALSE(first.out.empty());
    EXPECT_EQ(first.out, second.out);
}

TEST_F(ReportTest, BadSceneFilesGiveOneLineNamingFileAndPlace) {
    struct Case {
        const char* scene;
        const char* content;
        const char* where;
    };
    const Case cases[] = {
        {"RotoSintaxis", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}\n",
         "line 3, column 18"},
        {"RotoTipo", R"({"objects": [{"name": "A", "components": [{"type": "NoSuchType"}]}]})",
         "objects[0](A).components[0]"},
        {"RotoCampo",
         R"({"objects": [{"name": "D", "components": [{"type": "DataManager", "monedas": "x"}]}]})",
         "objects[0](D).components[0](DataManager).monedas"},
    };
    const fs::path fixtures = scratch_ / "scenes";
    fs::create_directory(fixtures);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the program reads it.
        std::ofstream(fixtures / (std::string(c.scene) + ".json")) << c.content;
        Outcome run = RunHere({"--headless", "--data-dir", (scratch_ / "data").string(), "--scene",
                               c.scene, "--seconds", "1"},
                              {{"MINIGOLF_SCENE_PATH", fixtures.string()}});
        EXPECT_NE(run.exitCode, 0);
        // -1 would pass the check above, so a crash has to be ruled out separately.
        EXPECT_NE(run.exitCode, -1) << "ended by a signal";
        EXPECT_EQ(run.out, "");  // no report for a run that never started
        std::vector<std::string> lines = Lines(run.err);
        // Asserted, not just expected, because lines[0] is read next.
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_NE(lines[0].find(std::string(c.scene) + ".json"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.where), std::string::npos) << lines[0];
    }
}

TEST_F(ReportTest, AnUnknownOptionShowsTheUsage) {
    // The option is misspelt on purpose; the message has to repeat it as typed, together with the
    // usage.
    Outcome run = RunHere(
        {"--headless", "--data-dir", (scratch_ / "data").string(), "--sceen", "MenuPrincipal"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.exitCode, -1) << "ended by a signal";
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("--sceen"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage: minigolf"), std::string::npos) << run.err;
    // The folder is created by a normal run, as the first test shows, so its absence means the
    // arguments were refused before any data was touched.
    EXPECT_FALSE(fs::exists(scratch_ / "data"));  // nothing ran
}

}  // namespace
