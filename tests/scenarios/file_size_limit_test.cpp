// The program under a file-size limit (ulimit -f): a write past it fails instead of killing
// the game, the player's old save stays whole, and a save that could not be written is
// reported as such.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/support/TempFolder.h"
#include "game/state/GameData.h"
#include "game/state/SaveFileFormat.h"

namespace {

namespace fs = std::filesystem;

struct LimitedRun {
    bool exited = false;  // false: ended by a signal
    int status = -1;      // the exit status, or the signal
    std::string out;
};

// Runs the program headless with its files limited to `bytes`; its report comes through a
// pipe, which no file-size limit reaches.
LimitedRun RunLimited(const std::vector<std::string>& args, rlim_t bytes) {
    int out[2];
    if (::pipe(out) != 0) return {};
    std::vector<std::string> all = {MINIGOLF_BINARY, "--headless"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDERR_FILENO);
        ::close(out[0]);
        const rlimit limit{bytes, bytes};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(120);
        ::execv(argv[0], argv.data());
        ::_exit(121);
    }
    ::close(out[1]);
    LimitedRun run;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        run.out.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return run;
    run.exited = WIFEXITED(status);
    run.status = run.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    return run;
}

struct LimitCase {
    const char* name;
    rlim_t bytes;
    bool saved;  // whether the hole's end fits in the limit
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

class FileSizeLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(FileSizeLimit, TheGameLivesOnAndTheSaveIsWhole) {
    // Once killed by SIGXFSZ (status 153 in a shell) part way through its save.
    testing_support::TempFolder data;
    game::GameData old;
    old._tutorial1Mostrado = true;
    old._monedas = 1234;
    const std::vector<std::uint8_t> oldBytes = game::WriteGameDataStream(old);
    testing_support::WriteBytes(data / "save.dat", oldBytes);

    const LimitedRun run =
        RunLimited({"--data-dir", data.Path().string(), "--scene", "Nivel1.1", "--seconds", "12",
                    "--input", MINIGOLF_SOURCE_ROOT "/tests/holes/Nivel1.1.json"},
                   GetParam().bytes);
    ASSERT_TRUE(run.exited) << "ended by signal " << run.status;
    const auto report = nlohmann::json::parse(run.out);
    const auto now = testing_support::ReadBytes(data / "save.dat");
    const auto read = game::ReadGameDataStream(now);
    ASSERT_TRUE(read) << read.error;
    if (GetParam().saved) {
        EXPECT_EQ(run.status, app::kExitOk);
        EXPECT_TRUE(read.data->_primerNivelCompletado) << "the holed hole is kept";
        EXPECT_FALSE(report.contains("saveFailures"));
    } else {
        EXPECT_EQ(run.status, app::kExitNotSaved);
        EXPECT_EQ(now, oldBytes);
        ASSERT_TRUE(report.contains("saveFailures")) << run.out;
        EXPECT_EQ(report["saveFailures"][0]["notice"], "Progress could not be saved");
        EXPECT_EQ(report["saveFailures"][0]["cause"], "File too large");
    }
    for (const auto& entry : fs::directory_iterator(data.Path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_FALSE(engine::IsTemporaryFileOf(data / "save.dat", name)) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, FileSizeLimit,
                         ::testing::Values(
                             // ulimit -f 1: a kilobyte, more than the save needs.
                             LimitCase{"OneBlock", 1024, true},
                             // Less than the save needs.
                             LimitCase{"BelowTheSave", 256, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
