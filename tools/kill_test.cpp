// kill_test: kills the game while it plays a session that writes the save, the preferences,
// the pending notifications and, at its end, its recording (--record), then starts it again
// on the same data folder, trial after trial. Each file must be the old one or a new one,
// whole, when the game is killed (the recording may also be absent when the trial had none
// before), and the next start must leave no temporary file behind and nothing kept aside as
// damaged. Half the trials kill at a random moment of the run, half right after a temporary
// file of one of the four appears or right after one is renamed into place (inotify tells the
// moment; the files and the two moments take turns):
//   build/tools/kill_test --game build/src/minigolf --trials 300
// The session (tests/worlds/kill-session.json, from the menu) sends and cancels a reminder,
// toggles sound and language on the options screen and back, sends and cancels one more and
// holes the first hole; it was made by
//   MINIGOLF_SCENE_PATH=tests/fixtures/scenes build/tools/world_input --career
//     CarreraTutorialVisto MenuPrincipal=tests/worlds/kill-menu.json
//     MenuOpciones=tests/worlds/kill-options.json
//     MenuPrincipal=tests/worlds/kill-menu-again.json Nivel1.1 > tests/worlds/kill-session.json
// With --sounds it kills instead a maker of the synthesised sounds writing the sound cache,
// and checks each clip's file is whole or absent and the next start leaves no temporary:
//   build/tools/kill_test --sounds --trials 300
// Prints the figures (per file: old, new, torn; temporaries found at the kill and left after
// the next start). Exits 0 when every trial held, 1 when one did not (the trial and what was
// found are printed), 2 on bad arguments.
#include <signal.h>
#include <sys/inotify.h>
#include <sys/poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundCache.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthKit.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/ChildProcess.h"
#include "game/state/GameData.h"
#include "game/state/SaveFile.h"
#include "game/state/SaveFileFormat.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

// A run's end: its problems (the first twenty of them) and where its trials' folders are
// kept for a look, or, when there were none, the folders gone.
int Finish(const std::vector<std::string>& problems, const fs::path& scratch) {
    if (!problems.empty()) {
        for (std::size_t i = 0; i < problems.size() && i < 20; ++i)
            std::cerr << "kill_test: " << problems[i] << '\n';
        std::cerr << "kill_test: " << problems.size() << " problem(s); the trials' folders are in "
                  << scratch << '\n';
        return 1;
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
    return 0;
}

struct Options {
    fs::path game;
    int trials = 300;
    unsigned seed = 17;
    std::string scene = "MenuPrincipal";
    fs::path input = fs::path(MINIGOLF_SOURCE_ROOT) / "tests" / "worlds" / "kill-session.json";
    double seconds = 16.0;  // the session ends well within this
    bool sounds = false;    // the sound cache's trials instead of the session's
};

// The files the session replaces, each atomically, as paths in the data folder. The
// recording is what `--record` names, which goes in the data folder's records folder.
enum Target { kSave, kPreferences, kNotifications, kRecording, kTargets };
constexpr std::array<const char*, kTargets> kNames = {
    "save.dat", "preferences.json", "notifications.json", "records/kill-session.json"};
constexpr const char* kRecordArgument = "kill-session.json";

// The folders that hold the files: the data folder and its records folder.
std::vector<fs::path> Folders(const fs::path& data) {
    std::set<fs::path> folders;
    for (const char* name : kNames)
        folders.insert((data / name).parent_path());
    return {folders.begin(), folders.end()};
}

Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

Bytes JsonBytes(const nlohmann::json& j) {
    const std::string text = j.dump(2) + "\n";
    return Bytes(text.begin(), text.end());
}

// What the data folder starts each trial with.
std::array<Bytes, kTargets> OldFiles() {
    // A career played a while that never finished a hole, with the power of a new one so that
    // the hole's winning input still holes it.
    game::GameData old;
    old._nivelExperiencia = 40.0f;
    old._monedas = 1234;
    old._tutorial1Mostrado = true;
    old._tiempoDesafioDiario = "3/8/2026 9:05:03 PM";
    // Sound off, which the session turns on and off again; a reminder an earlier run left;
    // a recording of an earlier run under the name the session records to.
    const nlohmann::json preferences = {{"ints", {{"idioma", 0}, {"musicaActivada", 1}}},
                                        {"texts", nlohmann::json::object()}};
    const nlohmann::json notifications = {
        {"channels", nlohmann::json::array()},
        {"pending",
         {{{"title", "Become a Master"},
           {"text", "Your career has not finished. Don't give up!"},
           {"smallIcon", "small_icon"},
           {"largeIcon", "large_icon"},
           {"channel", "channel_id"},
           {"fireTime", "2026-03-08T20:00:00"}}}}};
    const std::string recording = "[\n  {\"t\":0.5,\"action\":\"focus\",\"focused\":false}\n]\n";
    return {game::WriteGameDataStream(old), JsonBytes(preferences), JsonBytes(notifications),
            Bytes(recording.begin(), recording.end())};
}

// The recording is planted in half the trials only: a trial without one must find it absent
// or new, never anything else.
void PlantOldFiles(const fs::path& data, const std::array<Bytes, kTargets>& old,
                   bool withRecording) {
    for (const fs::path& folder : Folders(data))
        fs::create_directories(folder);
    for (int t = 0; t < kTargets; ++t) {
        if (t != kRecording || withRecording) WriteBytes(data / kNames[t], old[t]);
    }
}

// Whether `bytes` is one whole file of `target` as the game writes it.
bool Whole(Target target, const Bytes& bytes) {
    if (target == kSave) {
        const game::GameDataReadResult read = game::ReadGameDataStream(bytes);
        return read && read.streamBytes == bytes.size();
    }
    // The recording is a list of events; the others are objects.
    const nlohmann::json j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    return !j.is_discarded() && (target == kRecording ? j.is_array() : j.is_object()) &&
           !bytes.empty() && bytes.back() == '\n';
}

class Game {
  public:
    // Starts `minigolf --headless` on `data`, playing the session when `session`.
    Game(const Options& o, const fs::path& data, double seconds, bool session) {
        std::vector<std::string> args = {o.game.string(), "--headless",
                                         "--data-dir",    data.string(),
                                         "--scene",       o.scene,
                                         "--seed",        "1",
                                         "--clock",       "2026-03-07T21:05:03",
                                         "--seconds",     std::to_string(seconds)};
        if (session) {
            for (const std::string& a : {std::string("--input"), o.input.string(),
                                         std::string("--record"), std::string(kRecordArgument)})
                args.push_back(a);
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
    int Wait() {
        const int status = engine::WaitForProgram(pid_).value_or(0);
        done_ = true;
        return status;
    }
    // The exit code, or -1 when it ended by a signal.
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

// Watches a data folder's files' folders for their temporaries and their renames into place.
class Watch {
  public:
    explicit Watch(const fs::path& data) : data_(data) {
        fd_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        for (const fs::path& folder : Folders(data)) {
            const int wd =
                fd_ >= 0 ? ::inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_TO) : -1;
            if (wd < 0) ok_ = false;
            folders_.push_back({wd, folder});
        }
    }
    ~Watch() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool ok() const { return fd_ >= 0 && ok_; }

    struct Event {
        std::array<bool, kTargets> temporary{};  // a temporary of the file was created
        std::array<bool, kTargets> replaced{};   // the file was renamed into place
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
            const fs::path folder = FolderOf(e->wd);
            for (int t = 0; t < kTargets; ++t) {
                const fs::path target = data_ / kNames[t];
                if (target.parent_path() != folder) continue;
                if ((e->mask & IN_CREATE) && engine::IsTemporaryFileOf(target, name))
                    got.temporary[t] = true;
                if ((e->mask & IN_MOVED_TO) && name == target.filename()) got.replaced[t] = true;
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
        return got;
    }

  private:
    fs::path FolderOf(int wd) const {
        for (const auto& [watched, folder] : folders_) {
            if (watched == wd) return folder;
        }
        return {};
    }

    fs::path data_;
    int fd_ = -1;
    bool ok_ = true;
    std::vector<std::pair<int, fs::path>> folders_;
};

// The file whose temporary `entry` is, if it is one: a temporary stands in its file's folder.
std::optional<Target> TemporaryOf(const fs::path& data, const fs::path& entry) {
    for (int t = 0; t < kTargets; ++t) {
        const fs::path target = data / kNames[t];
        if (target.parent_path() == entry.parent_path() &&
            engine::IsTemporaryFileOf(target, entry.filename().string()))
            return static_cast<Target>(t);
    }
    return std::nullopt;
}

// The temporaries of the files in `data`, per file.
std::array<int, kTargets> Temporaries(const fs::path& data) {
    std::array<int, kTargets> found{};
    for (const fs::path& folder : Folders(data)) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            if (const std::optional<Target> t = TemporaryOf(data, entry.path())) ++found[*t];
        }
    }
    return found;
}

int Sum(const std::array<int, kTargets>& counts) {
    int sum = 0;
    for (const int c : counts)
        sum += c;
    return sum;
}

int Fail(const std::string& message) {
    std::cerr << "kill_test: " << message << '\n';
    return 1;
}

std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--sounds") {
            o.sounds = true;
            continue;
        }
        if (i + 1 >= argc) return std::nullopt;
        if (a == "--game") {
            o.game = argv[++i];
        } else if (a == "--trials") {
            o.trials = std::atoi(argv[++i]);
        } else if (a == "--seed") {
            o.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (a == "--scene") {
            o.scene = argv[++i];
        } else if (a == "--input") {
            o.input = argv[++i];
        } else if (a == "--seconds") {
            o.seconds = std::atof(argv[++i]);
        } else {
            return std::nullopt;
        }
    }
    if ((o.game.empty() && !o.sounds) || o.trials < 1 || !(o.seconds > 0.0)) return std::nullopt;
    return o;
}

struct Found {
    int old = 0, fresh = 0, absent = 0, torn = 0;
};

// The sound cache: a child (this program again, with --make-sounds) makes every synthesised
// clip through a bank that keeps them in ROOT, as a window that is heard does, and is killed
// at random moments or right after a temporary appears in the cache folder. Every clip's file
// must then be whole as the cache reads it, or absent, and the next start (a bank opening the
// cache, as the game's start does) must leave no temporary behind.
int MakeSounds(const fs::path& root) {
    engine::SoundBank bank;
    bank.UseCache(root);
    for (const std::string_view name : engine::Synth::Names()) {
        if (const engine::AudioClip* clip = bank.Get(name)) clip->Samples();
    }
    return 0;
}

// Opens the cache only: what a start does before any sound is made.
int OpenSounds(const fs::path& root) {
    engine::SoundBank bank;
    bank.UseCache(root);
    return 0;
}

fs::path ThisProgram(const char* argv0) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path(argv0) : self;
}

pid_t StartSelf(const fs::path& self, const char* mode, const fs::path& root) {
    return engine::StartProgram({self.string(), mode, root.string()},
                                {.out = "/dev/null", .err = "/dev/null"})
        .pid;
}

// Whether `name` in the cache folder is a temporary of one of the clips' files.
bool IsClipTemporary(const engine::SoundCache& cache, const std::string& name) {
    for (const std::string_view clip : engine::Synth::Names()) {
        if (engine::IsTemporaryFileOf(cache.FileOf(clip), name)) return true;
    }
    return false;
}

int ClipTemporaries(const engine::SoundCache& cache) {
    int found = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(cache.Folder(), ec))
        found += IsClipTemporary(cache, entry.path().filename().string()) ? 1 : 0;
    return found;
}

// Waits at most `ms` for a clip's temporary to be made in the folder `fd` watches.
bool TemporaryMade(int fd, const engine::SoundCache& cache, int ms) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return false;
    alignas(inotify_event) char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    bool made = false;
    for (ssize_t at = 0; n > 0 && at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
        if ((e->mask & IN_CREATE) && e->len && IsClipTemporary(cache, e->name)) made = true;
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
    }
    return made;
}

int Reap(pid_t pid) {
    return engine::WaitForProgram(pid).value_or(-1);
}

int SoundTrials(const Options& o, const fs::path& self) {
    char pattern[] = "/tmp/minigolf-kill-sounds-XXXXXX";
    if (!::mkdtemp(pattern)) return Fail("no scratch folder");
    const fs::path scratch = pattern;
    const auto names = engine::Synth::Names();

    // A whole run first: how long making every clip takes, and that each is kept.
    double runSeconds = 0.0;
    {
        const fs::path root = scratch / "reference";
        const auto start = Clock::now();
        const pid_t pid = StartSelf(self, "--make-sounds", root);
        if (pid <= 0) return Fail("cannot start " + self.string());
        const int status = Reap(pid);
        runSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return Fail("the reference run of the sounds failed");
        const engine::SoundCache cache(root, engine::Synth::kVersion);
        for (const std::string_view name : names) {
            std::string problem;
            if (!cache.Read(name, *engine::Synth::FrameCount(name), engine::synth::kRate, &problem))
                return Fail("the reference run did not keep " + std::string(name) + " " + problem);
        }
    }

    std::mt19937 random(o.seed);
    int atRandom = 0, onTemporary = 0, endedFirst = 0, whole = 0, absent = 0, torn = 0;
    int temporariesAtKill = 0, temporariesLeft = 0;
    std::vector<std::string> problems;
    for (int trial = 0; trial < o.trials; ++trial) {
        const std::string where = "sounds trial " + std::to_string(trial) + ": ";
        const fs::path root = scratch / ("trial-" + std::to_string(trial));
        const engine::SoundCache cache(root, engine::Synth::kVersion);
        fs::create_directories(cache.Folder());
        const bool waitForTemporary = trial % 2 == 1;
        {
            const int fd = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
            if (fd < 0) return Fail("inotify is not available");
            ::inotify_add_watch(fd, cache.Folder().c_str(), IN_CREATE);
            // Some temporaries in, so the kill falls on a later clip's write as often as the first.
            const int skip =
                std::uniform_int_distribution<>(0, static_cast<int>(names.size()) - 1)(random);
            const auto deadline =
                Clock::now() + std::chrono::duration<double>(
                                   std::uniform_real_distribution<>(0.0, runSeconds)(random));
            const pid_t pid = StartSelf(self, "--make-sounds", root);
            if (pid <= 0) return Fail("cannot start " + self.string());
            int status = 0, seen = 0;
            bool ended = false;
            while (!ended) {
                if (::waitpid(pid, &status, WNOHANG) == pid) {
                    ended = true;
                    break;
                }
                if (waitForTemporary) {
                    if (TemporaryMade(fd, cache, 5) && seen++ >= skip) break;
                } else if (Clock::now() >= deadline) {
                    break;
                } else {
                    TemporaryMade(fd, cache, 1);
                }
            }
            ::close(fd);
            if (!ended) {
                ::kill(pid, SIGKILL);
                status = Reap(pid);
            }
            const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            if (!killed) ++endedFirst;
            if (killed) (waitForTemporary ? onTemporary : atRandom) += 1;
        }

        for (const std::string_view name : names) {
            std::string problem;
            if (cache.Read(name, *engine::Synth::FrameCount(name), engine::synth::kRate,
                           &problem)) {
                ++whole;
            } else if (problem.empty()) {
                ++absent;
            } else {
                ++torn;
                problems.push_back(where + problem);
            }
        }
        temporariesAtKill += ClipTemporaries(cache);

        const pid_t again = StartSelf(self, "--open-sounds", root);
        const int status = again > 0 ? Reap(again) : -1;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return Fail(where + "opening the cache again failed");
        const int stale = ClipTemporaries(cache);
        temporariesLeft += stale;
        if (stale > 0) problems.push_back(where + std::to_string(stale) + " temporaries left");
        for (const auto& entry : fs::directory_iterator(cache.Folder())) {
            const std::string name = entry.path().filename().string();
            bool known = false;
            for (const std::string_view clip : names)
                known = known || cache.FileOf(clip).filename() == name;
            if (!known && !IsClipTemporary(cache, name))
                problems.push_back(where + "left behind: " + name);
        }
        if (problems.empty()) {
            std::error_code ec;
            fs::remove_all(root, ec);
        }
    }

    std::cout << "kill_test: " << o.trials << " sound cache trials of " << names.size()
              << " clips; killed " << atRandom << " at random moments and " << onTemporary
              << " right after a clip's temporary appeared (" << endedFirst << " ended first)\n"
              << "  clip files: whole " << whole << ", absent " << absent << ", torn " << torn
              << "\n  temporaries found at the kill " << temporariesAtKill
              << ", left after the next start " << temporariesLeft << '\n';
    return Finish(problems, scratch);
}

// Whether `bytes`, left where `target` is, is the old file, a new one (one the reference run
// made, for the files whose every version it knows) or torn; `made` holds those versions.
enum class Left { kOld, kNew, kUnknown, kTorn };
Left Classify(Target target, const Bytes& bytes, const Bytes& old, bool hadOld,
              const std::set<Bytes>& made) {
    if (hadOld && bytes == old) return Left::kOld;
    if (!Whole(target, bytes)) return Left::kTorn;
    const bool everyVersionKnown = target == kSave || target == kRecording;
    if (everyVersionKnown && !made.count(bytes)) return Left::kUnknown;
    return Left::kNew;
}

int GameTrials(const Options& o) {
    char pattern[] = "/tmp/minigolf-kill-XXXXXX";
    if (!::mkdtemp(pattern)) return Fail("no scratch folder");
    const fs::path scratch = pattern;
    const std::array<Bytes, kTargets> old = OldFiles();

    // A whole run first: every save and recording it makes is a "new" one a trial may find,
    // and each file must be replaced at least once or no trial can tell anything about it.
    std::array<std::set<Bytes>, kTargets> made;
    std::array<int, kTargets> replacements{};
    double runSeconds = 0.0;
    {
        const fs::path data = scratch / "reference";
        PlantOldFiles(data, old, true);
        Watch watch(data);
        if (!watch.ok()) return Fail("inotify is not available");
        const auto start = Clock::now();
        Game game(o, data, o.seconds, true);
        if (!game.started()) return Fail("cannot start " + o.game.string());
        auto take = [&](const Watch::Event& e) {
            for (int t = 0; t < kTargets; ++t) {
                replacements[t] += e.replaced[t] ? 1 : 0;
                if (e.replaced[t]) made[t].insert(ReadBytes(data / kNames[t]));
            }
        };
        while (!game.Ended())
            take(watch.Next(5));
        runSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        for (Watch::Event e = watch.Next(0); e.replaced != decltype(e.replaced){};
             e = watch.Next(0))
            take(e);
        for (int t = 0; t < kTargets; ++t) {
            if (replacements[t] == 0)
                return Fail(std::string("the reference run never wrote ") + kNames[t]);
            made[t].insert(ReadBytes(data / kNames[t]));
        }
    }

    std::mt19937 random(o.seed);
    int atRandom = 0, endedFirst = 0;
    std::array<int, kTargets> onTemporary{}, onReplaced{}, temporariesAtKill{}, temporariesLeft{};
    std::array<Found, kTargets> found{};
    std::vector<std::string> problems;
    for (int trial = 0; trial < o.trials; ++trial) {
        const std::string where = "trial " + std::to_string(trial) + ": ";
        const fs::path data = scratch / ("trial-" + std::to_string(trial));
        // Odd trials wait for a file's write; the files take turns, then the two moments, then
        // whether an old recording is there.
        const bool waitForWrite = trial % 2 == 1;
        const auto waitedFor = static_cast<Target>((trial / 2) % kTargets);
        const bool onRename = (trial / (2 * kTargets)) % 2 == 1;
        const bool withRecording = (trial / (4 * kTargets)) % 2 == 0;
        PlantOldFiles(data, old, withRecording);
        {
            Watch watch(data);
            if (!watch.ok()) return Fail("inotify is not available");
            Game game(o, data, o.seconds, true);
            if (!game.started()) return Fail("cannot start " + o.game.string());
            const auto deadline =
                Clock::now() + std::chrono::duration<double>(
                                   std::uniform_real_distribution<>(0.0, runSeconds)(random));
            bool killed = false;
            while (!game.Ended()) {
                if (waitForWrite) {
                    const Watch::Event e = watch.Next(20);
                    if ((onRename ? e.replaced : e.temporary)[waitedFor]) {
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
            if (killed && !waitForWrite) ++atRandom;
            if (killed && waitForWrite) (onRename ? onReplaced : onTemporary)[waitedFor] += 1;
        }

        // What the kill left: each file old or new, and whole; a recording the trial did not
        // have before may be absent too.
        for (int t = 0; t < kTargets; ++t) {
            const auto target = static_cast<Target>(t);
            const bool hadOld = t != kRecording || withRecording;
            if (!fs::exists(data / kNames[t])) {
                if (hadOld) problems.push_back(where + kNames[t] + " is gone");
                found[t].absent += hadOld ? 0 : 1;
                continue;
            }
            switch (Classify(target, ReadBytes(data / kNames[t]), old[t], hadOld, made[t])) {
                case Left::kOld:
                    ++found[t].old;
                    break;
                case Left::kNew:
                    ++found[t].fresh;
                    break;
                case Left::kTorn:
                    ++found[t].torn;
                    problems.push_back(where + "torn " + kNames[t]);
                    break;
                case Left::kUnknown:
                    ++found[t].torn;
                    problems.push_back(where + kNames[t] + " is neither old nor new");
                    break;
            }
        }
        const std::array<int, kTargets> atKill = Temporaries(data);
        const Bytes leftRecording =
            fs::exists(data / kNames[kRecording]) ? ReadBytes(data / kNames[kRecording]) : Bytes{};

        // Start again on the same folder, as a player would after the crash.
        Game again(o, data, 0.1, false);
        if (!again.started() || again.ExitCode() != 0)
            return Fail(where + "the restarted game failed");
        const std::array<int, kTargets> stale = Temporaries(data);
        for (int t = 0; t < kTargets; ++t) {
            temporariesAtKill[t] += atKill[t];
            temporariesLeft[t] += stale[t];
        }
        if (Sum(stale) > 0)
            problems.push_back(where + std::to_string(Sum(stale)) + " temporaries left");
        for (const fs::path& folder : Folders(data)) {
            for (const auto& entry : fs::directory_iterator(folder)) {
                const std::string name = entry.path().filename().string();
                bool known = TemporaryOf(data, entry.path()).has_value();
                if (folder == data) {
                    known =
                        known || name.rfind("minigolf.log", 0) == 0 || name == "analytics.jsonl";
                }
                for (const char* target : kNames) {
                    known = known || entry.path() == data / target ||
                            entry.path() == (data / target).parent_path();
                }
                if (!known) problems.push_back(where + "left behind: " + name);
            }
        }
        // The next start may write the save and the others again, but never records: the
        // recording stays as the kill left it.
        for (int t = 0; t < kTargets; ++t) {
            const bool present = fs::exists(data / kNames[t]);
            const Bytes now = present ? ReadBytes(data / kNames[t]) : Bytes{};
            if (t == kRecording ? now != leftRecording : !Whole(static_cast<Target>(t), now))
                problems.push_back(where + kNames[t] + " not whole after the next start");
        }
        if (problems.empty()) {
            std::error_code ec;
            fs::remove_all(data, ec);
        }
    }

    std::cout << "kill_test: " << o.trials << " trials, " << made[kSave].size() << " save(s), "
              << replacements[kPreferences] << " preference writes, "
              << replacements[kNotifications] << " notification writes and "
              << replacements[kRecording] << " recording a run; killed " << atRandom
              << " at random moments and, right after a temporary appeared / the file was put "
                 "in place,";
    for (int t = 0; t < kTargets; ++t)
        std::cout << (t ? ", " : " ") << kNames[t] << ' ' << onTemporary[t] << '/' << onReplaced[t];
    std::cout << " (" << endedFirst << " ended first)\n";
    for (int t = 0; t < kTargets; ++t) {
        std::cout << "  " << kNames[t] << ": old " << found[t].old << ", new " << found[t].fresh;
        if (t == kRecording) std::cout << ", absent " << found[t].absent;
        std::cout << ", torn " << found[t].torn << "; temporaries found at the kill "
                  << temporariesAtKill[t] << ", left after the next start " << temporariesLeft[t]
                  << '\n';
    }
    std::cout << "  temporaries found at the kill " << Sum(temporariesAtKill)
              << ", left after the next start " << Sum(temporariesLeft) << '\n';
    return Finish(problems, scratch);
}

}  // namespace

int main(int argc, char** argv) {
    // The sound trials' child, started by this program.
    if (argc == 3 && std::string(argv[1]) == "--make-sounds") return MakeSounds(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "--open-sounds") return OpenSounds(argv[2]);
    const std::optional<Options> parsed = Parse(argc, argv);
    if (!parsed) {
        std::cerr << "usage: kill_test --game MINIGOLF [--trials N] [--seed N] [--scene NAME]"
                     " [--input FILE] [--seconds S]\n"
                     "       kill_test --sounds [--trials N] [--seed N]\n";
        return 2;
    }
    const Options& o = *parsed;
    return o.sounds ? SoundTrials(o, ThisProgram(argv[0])) : GameTrials(o);
}
