// kill_test: kills the game while it plays a hole that saves, then starts it again on the
// same data folder, trial after trial, and checks that the save is always the old career
// or the new one, whole, with no temporary file left and nothing kept aside as damaged.
// Half the trials kill at a random moment of the run, half right after the save's
// temporary file appears (inotify tells the moment):
//   build/tools/kill_test --game build/src/minigolf --trials 300
// Exits 0 when every trial held, 1 when one did not (the trial and what was found are
// printed), 2 on bad arguments.
#include <signal.h>
#include <sys/inotify.h>
#include <sys/poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/ChildProcess.h"
#include "game/state/GameData.h"
#include "game/state/SaveFile.h"
#include "game/state/SaveFileFormat.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

struct Options {
    fs::path game;
    int trials = 300;
    unsigned seed = 17;
    fs::path input = fs::path(MINIGOLF_SOURCE_ROOT) / "tests" / "holes" / "Nivel1.1.json";
};

Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// The career the data folder starts each trial with: played a while, never finished a hole.
Bytes OldCareer() {
    game::GameData old;
    // The power of a new career, so that the hole's winning input still holes it.
    old._nivelExperiencia = 40.0f;
    old._monedas = 1234;
    old._tutorial1Mostrado = true;
    old._tiempoDesafioDiario = "3/8/2026 9:05:03 PM";
    return game::WriteGameDataStream(old);
}

class Game {
  public:
    // Starts `minigolf --headless` on `data` playing the hole with its winning input.
    Game(const Options& o, const fs::path& data, double seconds) {
        std::vector<std::string> args = {o.game.string(), "--headless",
                                         "--data-dir",    data.string(),
                                         "--scene",       "Nivel1.1",
                                         "--seed",        "1",
                                         "--clock",       "2026-03-07T21:05:03",
                                         "--seconds",     std::to_string(seconds)};
        if (seconds > 1.0) {
            args.push_back("--input");
            args.push_back(o.input.string());
        }
        pid_ = engine::StartProgram(args, {.out = "/dev/null", .err = "/dev/null"}).pid;
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game() {
        if (pid_ > 0 && !done_) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
    }

    bool started() const { return pid_ > 0; }
    // True when it was killed before it ended by itself.
    bool Kill() {
        if (done_) return false;
        ::kill(pid_, SIGKILL);
        const int status = Wait();
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    // The exit code, or -1 when it ended by a signal.
    int Wait() {
        const int status = engine::WaitForProgram(pid_).value_or(0);
        done_ = true;
        return status;
    }
    int ExitCode() {
        const int status = Wait();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool Ended() {
        int status = 0;
        if (done_) return true;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) done_ = true;
        return done_;
    }

  private:
    pid_t pid_ = -1;
    bool done_ = false;
};

// Watches a data folder for the save's temporary file and the save's rename.
class Watch {
  public:
    explicit Watch(const fs::path& folder) : folder_(folder) {
        fd_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (fd_ >= 0) ::inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_TO);
    }
    ~Watch() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool ok() const { return fd_ >= 0; }

    struct Event {
        bool temporary = false;  // a temporary of save.dat was created
        bool saved = false;      // save.dat was renamed into place
    };
    // Waits at most `ms` for events; what came.
    Event Next(int ms) {
        Event got;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0) return got;
        alignas(inotify_event) char buffer[4096];
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        for (ssize_t at = 0; n > 0 && at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            const std::string name = e->len ? e->name : "";
            if ((e->mask & IN_CREATE) && engine::IsTemporaryFileOf(folder_ / "save.dat", name))
                got.temporary = true;
            if ((e->mask & IN_MOVED_TO) && name == "save.dat") got.saved = true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
        return got;
    }

  private:
    fs::path folder_;
    int fd_ = -1;
};

int Fail(const std::string& message) {
    std::cerr << "kill_test: " << message << '\n';
    return 1;
}

std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return std::nullopt;
        if (a == "--game") {
            o.game = argv[++i];
        } else if (a == "--trials") {
            o.trials = std::atoi(argv[++i]);
        } else if (a == "--seed") {
            o.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (a == "--input") {
            o.input = argv[++i];
        } else {
            return std::nullopt;
        }
    }
    if (o.game.empty() || o.trials < 1) return std::nullopt;
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> parsed = Parse(argc, argv);
    if (!parsed) {
        std::cerr << "usage: kill_test --game MINIGOLF [--trials N] [--seed N] [--input FILE]\n";
        return 2;
    }
    const Options& o = *parsed;
    char pattern[] = "/tmp/minigolf-kill-XXXXXX";
    if (!::mkdtemp(pattern)) return Fail("no scratch folder");
    const fs::path scratch = pattern;
    const Bytes old = OldCareer();
    constexpr double kSeconds = 12.0;  // the hole is holed and saved well within this

    // A whole run first: every version it saves is a "new" career a trial may find.
    std::set<Bytes> versions = {old};
    double runSeconds = 0.0;
    {
        const fs::path data = scratch / "reference";
        fs::create_directories(data);
        WriteBytes(data / "save.dat", old);
        Watch watch(data);
        if (!watch.ok()) return Fail("inotify is not available");
        const auto start = Clock::now();
        Game game(o, data, kSeconds);
        if (!game.started()) return Fail("cannot start " + o.game.string());
        while (!game.Ended()) {
            if (watch.Next(5).saved) versions.insert(ReadBytes(data / "save.dat"));
        }
        runSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        while (watch.Next(0).saved)
            versions.insert(ReadBytes(data / "save.dat"));
        versions.insert(ReadBytes(data / "save.dat"));
        if (versions.size() < 2) return Fail("the reference run saved nothing: no trial can tell");
    }

    std::mt19937 random(o.seed);
    int atRandom = 0, onTemporary = 0, endedFirst = 0, foundOld = 0, foundNew = 0;
    for (int trial = 0; trial < o.trials; ++trial) {
        const fs::path data = scratch / ("trial-" + std::to_string(trial));
        fs::create_directories(data);
        WriteBytes(data / "save.dat", old);
        const bool waitForTemporary = trial % 2 == 1;
        {
            Watch watch(data);
            Game game(o, data, kSeconds);
            if (!game.started()) return Fail("cannot start " + o.game.string());
            const auto deadline =
                Clock::now() + std::chrono::duration<double>(
                                   std::uniform_real_distribution<>(0.0, runSeconds)(random));
            bool killed = false;
            while (!game.Ended()) {
                if (waitForTemporary) {
                    if (watch.Next(20).temporary) {
                        killed = game.Kill();
                        break;
                    }
                } else if (Clock::now() >= deadline) {
                    killed = game.Kill();
                    break;
                } else {
                    watch.Next(1);
                }
            }
            if (!killed) ++endedFirst;
            (waitForTemporary ? onTemporary : atRandom) += killed ? 1 : 0;
        }

        // Start again on the same folder, as a player would after the crash.
        Game again(o, data, 0.1);
        if (!again.started() || again.ExitCode() != 0)
            return Fail("trial " + std::to_string(trial) + ": the restarted game failed");
        const std::string where = "trial " + std::to_string(trial) + ": ";
        for (const auto& entry : fs::directory_iterator(data)) {
            const std::string name = entry.path().filename().string();
            if (name == "save.dat" || name.rfind("minigolf.log", 0) == 0 ||
                name == "analytics.jsonl") {
                continue;
            }
            return Fail(where + "left behind: " + name);
        }
        const Bytes found = ReadBytes(data / "save.dat");
        const game::GameDataReadResult read = game::ReadGameDataStream(found);
        if (!read || read.streamBytes != found.size())
            return Fail(where + "torn save (" + read.error + ")");
        if (!versions.count(found)) return Fail(where + "a save that is neither old nor new");
        (found == old ? foundOld : foundNew) += 1;
        std::error_code ec;
        fs::remove_all(data, ec);
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
    std::cout << "kill_test: " << o.trials << " trials, " << versions.size() - 1
              << " save(s) a run; killed " << atRandom << " at random moments and " << onTemporary
              << " right after the temporary file appeared (" << endedFirst
              << " ended first); the save was old " << foundOld << " times and new " << foundNew
              << " times; never torn, no temporary left\n";
    return 0;
}
