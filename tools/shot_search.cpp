// Finds a way to play a hole: shot after shot, headless, from the start of its scene.
//
//   shot_search SCENE [--max-shots N] [--seed N] [--beam N] [--jobs N] [--expect FILE]
//                     [--verbose] [--map] [--trace] [--career SAVE] [--full-pull]
//   shot_search --all [--jobs N] [--out DIR]
//
// Prints the winning pointer input (the JSON array the game's --input reads) on stdout, or
// the line "no solution within the stock" (exit status 1). A hole is searched as a new player
// past the first tutorial plays it, or with --career as the career in the save file SAVE
// does: a shot's force grows with the player's power, so a win found for one career may
// overshoot for a stronger one. With --expect it also writes
// {"scene", "shots", "tirosMax", "score", "slackPx", "acesOfGrid", "grid", "fullPullAces",
// "fullPulls"} to FILE for the hole's check: slackPx is how far, in pixels of the 540x960
// screen, the end of any one drag of the win may miss in any direction and the ball still holes
// out within the stock (each shot moved alone, the others played as they are); acesOfGrid how
// many first shots of the search's grid hole out from the tee; fullPullAces how many tee shots
// pulled as far as the drag goes, at every whole degree from 15 to 85, hole out. --full-pull
// measures only that and prints "N of M" (with --verbose, where each of those shots ends).
//
// --all searches every hole of the game (the scenes named Nivel*, Level*, Novice*, Amateur*,
// Expert* and Pro*), several at once, writes DIR/SCENE.json and DIR/SCENE.expect.json for each
// (DIR defaults to tests/holes) and prints a table of them in Markdown.
//
// The world cannot be copied, so every candidate shot replays the input found so far from
// the scene start. Each depth of the search tries a grid of drag angles and lengths from the
// best resting places of the previous one (a beam, ranked by distance to the hole) and waits
// for every shot to settle. A shot is kept only when its neighbours (angle +-2 degrees, length
// +-3%) also hole out or land safely, and a hole-out must also hole out within +-0.5 degrees
// and +-1%: a design, not a fluke of the last decimal. A win whose drags may miss by fewer than
// 4 px is fragile: the search then tries one shot more and takes a steadier win found there
// (a sure putt after a layup rather than an ace by a hair), the fragile one if none is.
//
// Making a game costs far more than playing a shot (its sounds are synthesised), so the game
// is built and its scene loaded once; each candidate runs in a forked copy of that untouched
// start, as a fresh program would, and reports back through a pipe. Copies run side by side.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "game/level/ScoreTable.h"
#include "game/play/Ball.h"
#include "game/play/HoleAndLimits.h"
#include "game/play/ShotPlay.h"
#include "game/play/TouchBall.h"
#include "game/state/GameData.h"
#include "game/state/SaveFile.h"

namespace {

namespace fs = std::filesystem;
using engine::InputScript;
using engine::Vec2;
using nlohmann::json;
using Events = std::vector<InputScript::Event>;

constexpr double kDt = engine::Time::kHeadlessFrameStep;
// Frames between the ball being ready and the press, so that a replay that settles a few
// frames later still finds the ball ready.
constexpr int kMarginFrames = 18;
constexpr double kShotTimeout = 30.0;  // seconds for one shot to come to an end
constexpr double kStartTimeout = 20.0;
constexpr float kNeighbourAngle = 2.0f;
constexpr float kNeighbourLength = 0.03f;
// A pull past the drag's limit, as a player pulls as far as the finger goes: the full power.
constexpr float kFullPull = 1.15f;
// The tee shots a player who pulls as far as the drag goes tries: every whole degree between.
constexpr int kFullPullFrom = 15;
constexpr int kFullPullTo = 85;
// A hole-out whose coarse neighbours only land safely must still hole out this close by.
constexpr float kWindowAngle = 0.5f;
constexpr float kWindowLength = 0.01f;
constexpr float kSameSpot = 0.25f;  // resting places closer than this are one state
constexpr std::size_t kMaxHoledChecked = 60;
constexpr std::size_t kSlackChecked = 6;  // robust hole-outs whose pixel slack is measured
// A win whose drags may miss by fewer pixels is fragile: the search looks one shot further for
// a steadier one, and keeps the fragile win only when none is found.
constexpr int kSteadySlack = 4;

struct Options {
    std::string scene;
    int maxShots = 0;  // 0: the ball stock of the hole
    std::uint64_t seed = 1;
    int beam = 4;
    int jobs = 0;  // 0: one per processor
    std::optional<fs::path> expect;
    bool verbose = false;
    bool map = false;    // draw the first shot's grid of outcomes
    bool trace = false;  // print the ball's path of every shot of the solution
    bool all = false;
    fs::path out = "tests/holes";
    std::optional<fs::path> career;  // a save file to play the hole with
    bool fullPullOnly = false;       // measure the full pulls from the tee, no search
};

struct Shot {
    float angle = 0.0f;     // flight direction, degrees, 0 right, 90 up
    float fraction = 0.0f;  // effective drag as a share of the longest
};

enum class Outcome { Holed, Settled, Lost, OutOfBalls, Stuck };
constexpr int kOutcomes = 5;

const char* OutcomeName(Outcome o) {
    switch (o) {
        case Outcome::Holed:
            return "holed";
        case Outcome::Settled:
            return "settled";
        case Outcome::Lost:
            return "lost";
        case Outcome::OutOfBalls:
            return "out of balls";
        case Outcome::Stuck:
            return "stuck";
    }
    return "?";
}

// Where the search stands after some shots: the input that got there and the frame at which
// the ball was ready for the next shot.
struct State {
    Events events;
    std::int64_t readyFrame = 0;
    Vec2 rest;
    int tiros = 0;
    int shots = 0;
    float score = 0.0f;  // ranking: the worst distance to the hole among the shot's neighbours
};

struct Result {
    Outcome outcome = Outcome::Stuck;
    Vec2 rest;
    int tiros = 0;
    std::int64_t readyFrame = 0;
    Events events;
    float distance = 0.0f;
    // What the scene start tells (filled by the first run only).
    int tirosMax = 0;
    float maxDistance = 0.0f;
    Vec2 hole;
};

bool Safe(const Result& r) {
    return r.outcome == Outcome::Holed || r.outcome == Outcome::Settled;
}

json ToJson(const Result& r) {
    json events = json::array();
    for (const InputScript::Event& e : r.events)
        events.push_back({e.t, static_cast<int>(e.action), e.position.x, e.position.y});
    return {{"outcome", static_cast<int>(r.outcome)},
            {"rest", {r.rest.x, r.rest.y}},
            {"tiros", r.tiros},
            {"readyFrame", r.readyFrame},
            {"events", events},
            {"distance", r.distance},
            {"tirosMax", r.tirosMax},
            {"maxDistance", r.maxDistance},
            {"hole", {r.hole.x, r.hole.y}}};
}

Result FromJson(const json& j) {
    Result r;
    r.outcome = static_cast<Outcome>(j.at("outcome").get<int>());
    r.rest = {j.at("rest")[0].get<float>(), j.at("rest")[1].get<float>()};
    r.tiros = j.at("tiros").get<int>();
    r.readyFrame = j.at("readyFrame").get<std::int64_t>();
    for (const json& e : j.at("events")) {
        r.events.push_back({e[0].get<double>(), static_cast<InputScript::Action>(e[1].get<int>()),
                            Vec2{e[2].get<float>(), e[3].get<float>()}});
    }
    r.distance = j.at("distance").get<float>();
    r.tirosMax = j.at("tirosMax").get<int>();
    r.maxDistance = j.at("maxDistance").get<float>();
    r.hole = {j.at("hole")[0].get<float>(), j.at("hole")[1].get<float>()};
    return r;
}

// What a forked copy of the scene start plays: the shots so far, then one more (none for the
// first run, which only waits for the ball to be ready).
struct Job {
    const State* from = nullptr;
    std::optional<Shot> shot;
    const Events* replay = nullptr;  // play this whole input and see whether it holes out
};

// The game as it stands in a forked copy, played through the game's own shot play.
class Game {
  public:
    explicit Game(app::Runtime& runtime) : runtime_(runtime), play_(runtime.world()) {}

    engine::World& world() { return runtime_.world(); }
    std::int64_t frame() const { return runtime_.frames(); }
    void Frame() { runtime_.Frame(kDt); }
    void SetInput(const Events& events) { runtime_.SetInputScript(InputScript(events)); }

    const game::ShotPlay& play() const { return play_; }
    game::Ball* ball() { return play_.ball(); }
    game::HoyoColliderController* hole() { return play_.hole(); }
    bool Holed() { return play_.Holed(); }
    bool Ready() { return play_.CanShoot(); }

  private:
    app::Runtime& runtime_;
    game::ShotPlay play_;
};

// A screen point as the input file holds it: to hundredths of a pixel.
Vec2 Rounded(Vec2 s) {
    auto round = [](float v) { return static_cast<float>(std::round(v * 100.0) / 100.0); };
    return {round(s.x), round(s.y)};
}

Result Replay(app::Runtime& runtime, const Events& events) {
    Game game(runtime);
    Result r;
    game.SetInput(events);
    const std::string scene = game.world().activeSceneName();
    const double end = (events.empty() ? 0.0 : events.back().t) + kShotTimeout;
    while (static_cast<double>(game.frame()) * kDt < end) {
        game.Frame();
        if (game.Holed()) {
            r.outcome = Outcome::Holed;
            break;
        }
        if (game.world().activeSceneName() != scene || game.world().sceneLoadPending() ||
            (game.ball() && game.play().OutOfBalls())) {
            r.outcome = Outcome::OutOfBalls;
            break;
        }
    }
    if (game::Ball* b = game.ball()) r.tiros = b->DevuelveTiros();
    return r;
}

Result Simulate(app::Runtime& runtime, const Job& job, float maxDistance, Vec2 holeAt) {
    if (job.replay) return Replay(runtime, *job.replay);
    Game game(runtime);
    Result r;
    if (!job.shot) {
        // The scene start: wait for the ball to be released.
        const auto limit = static_cast<std::int64_t>(kStartTimeout / kDt);
        while (!game.Ready() && game.frame() < limit)
            game.Frame();
        if (!game.Ready() || !game.ball() || !game.hole()) return r;
        game::Ball* b = game.ball();
        r.outcome = Outcome::Settled;
        r.rest = b->transform().position().xy();
        r.tiros = b->DevuelveTiros();
        r.tirosMax = b->DevuelveTirosMax();
        r.readyFrame = game.frame();
        r.hole = game.hole()->transform().position().xy();
        r.distance = Vec2::Distance(r.rest, r.hole);
        if (game::TouchBall* touch = game.play().touch()) r.maxDistance = touch->maxDistance;
        return r;
    }
    const State& from = *job.from;
    Events events = from.events;
    game.SetInput(events);
    while (game.frame() < from.readyFrame + kMarginFrames)
        game.Frame();
    // A replay that does not find the ball ready where it was found before is stuck.
    if (!game.Ready()) return r;

    game.play().Shoot(job.shot->angle, job.shot->fraction * maxDistance,
                      [&](InputScript::Action action, Vec2 screen) {
                          // The middle of the next frame, far from the edges where rounding
                          // could move it.
                          const double t =
                              std::round((static_cast<double>(game.frame()) + 0.5) * kDt * 1e5) /
                              1e5;
                          events.push_back({t, action, Rounded(screen)});
                          game.SetInput(events);
                          game.Frame();
                      });

    const std::string scene = game.world().activeSceneName();
    bool hit = false;
    bool lost = false;
    Vec2 last = game.ball()->transform().position().xy();
    const std::int64_t limit = game.frame() + static_cast<std::int64_t>(kShotTimeout / kDt);
    while (game.frame() < limit) {
        game.Frame();
        if (game.world().activeSceneName() != scene || game.world().sceneLoadPending()) {
            r.outcome = game.Holed() ? Outcome::Holed : Outcome::OutOfBalls;
            break;
        }
        game::Ball* b = game.ball();
        const Vec2 at = b->transform().position().xy();
        // A jump no flight could make: water, lava or a limit put the ball back.
        if (b->DevuelveLavaTocada() || Vec2::Distance(at, last) > 1.0f) lost = true;
        last = at;
        if (game.Holed()) {
            r.outcome = Outcome::Holed;
            break;
        }
        if (!hit) {
            hit = b->DevuelveTiros() < from.tiros;
            continue;
        }
        if (game.play().OutOfBalls()) {
            r.outcome = Outcome::OutOfBalls;
            break;
        }
        if (game.play().Settled()) {
            r.outcome = lost ? Outcome::Lost : Outcome::Settled;
            break;
        }
    }
    if (game::Ball* b = game.ball()) {
        r.rest = b->transform().position().xy();
        r.tiros = b->DevuelveTiros();
    }
    if (r.outcome == Outcome::Settled && !game.Ready()) {
        // Ready also asks for the ball on the ground and the pause off. A ball left on the lip
        // may still drop in.
        const std::int64_t wait = game.frame() + static_cast<std::int64_t>(2.0 / kDt);
        while (!game.Ready() && !game.Holed() && game.frame() < wait)
            game.Frame();
        if (game.Holed()) {
            r.outcome = Outcome::Holed;
        } else if (!game.Ready()) {
            r.outcome = Outcome::Stuck;
        }
        if (game::Ball* b = game.ball()) r.rest = b->transform().position().xy();
    }
    r.readyFrame = game.frame();
    r.events = std::move(events);
    r.distance = Vec2::Distance(r.rest, holeAt);
    return r;
}

// Plays the whole input and prints the ball's path, ten times a second, until the hole is done.
void Trace(app::Runtime& runtime, const Events& events) {
    Game game(runtime);
    game.SetInput(events);
    const double end = (events.empty() ? 0.0 : events.back().t) + kShotTimeout;
    const std::string scene = game.world().activeSceneName();
    while (static_cast<double>(game.frame()) * kDt < end) {
        game.Frame();
        if (game.world().activeSceneName() != scene) break;
        game::Ball* b = game.ball();
        if (!b) break;
        if (game.frame() % 6 == 0) {
            const Vec2 at = b->transform().position().xy();
            const Vec2 v = b->_rb2d ? b->_rb2d->velocity() : Vec2{};
            std::fprintf(
                stderr, "  %6.2f s  ball (%6.2f, %6.2f)  velocity (%6.2f, %6.2f)  %d left%s%s\n",
                static_cast<double>(game.frame()) * kDt, static_cast<double>(at.x),
                static_cast<double>(at.y), static_cast<double>(v.x), static_cast<double>(v.y),
                b->DevuelveTiros(), b->DevuelveGrounded() ? "  grounded" : "",
                b->DevuelveLavaTocada() ? "  lost" : "");
        }
        if (game.Holed()) {
            std::fprintf(stderr, "  holed at %.2f s\n", static_cast<double>(game.frame()) * kDt);
            break;
        }
    }
}

class Search {
  public:
    explicit Search(Options options) : options_(std::move(options)) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/shot_search-XXXXXX";
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        folder_ = pattern;
        // A hole is searched as a player who has closed the first tutorial plays it, or as
        // the given career does.
        if (options_.career) {
            std::error_code ec;
            fs::copy_file(*options_.career, folder_ / game::SaveFile::kFileName, ec);
            if (ec)
                throw std::runtime_error("cannot read the career " + options_.career->string() +
                                         ": " + ec.message());
        } else {
            game::GameData career;
            career._tutorial1Mostrado = true;
            if (!game::SaveFile(folder_).Save(career))
                throw std::runtime_error("cannot write the search's save");
        }
        app::CommandLine cl;
        cl.headless = true;
        cl.dataDir = folder_;
        runtime_ = std::make_unique<app::Runtime>(cl);
        runtime_->Start(options_.scene);
        jobs_ = options_.jobs > 0 ? options_.jobs
                                  : std::max(1, static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)));
    }
    ~Search() {
        runtime_.reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    int Run();

  private:
    std::vector<Result> Evaluate(const std::vector<Job>& jobs);
    std::vector<Shot> Grid();
    // How many tee shots at full pull hole out, of how many.
    std::pair<int, int> FullPullAces(const State& root);
    static std::vector<Shot> Neighbours(const Shot& shot, float angle = kNeighbourAngle,
                                        float length = kNeighbourLength);
    void DrawMap(const std::vector<Shot>& grid, const std::vector<Result>& results);
    void RunTrace(const Events& events);
    int Slack(const Events& events, int tirosMax);
    void Print(const State& win, const Result& last);

    Options options_;
    fs::path folder_;
    std::unique_ptr<app::Runtime> runtime_;
    int jobs_ = 1;
    Vec2 hole_;
    float maxDistance_ = 2.0f;
    int tirosMax_ = 0;
    std::mt19937_64 random_;
    long runs_ = 0;
    int slack_ = 0;  // of the win found
    int aces_ = 0;   // first shots of the grid that hole out
    int gridSize_ = 0;
    std::pair<int, int> fullPull_;  // tee shots at full pull that hole out, of how many
};

// Runs each job in its own forked copy of the untouched scene start, `jobs_` at a time.
std::vector<Result> Search::Evaluate(const std::vector<Job>& jobs) {
    std::vector<Result> results(jobs.size());
    std::map<pid_t, std::pair<std::size_t, int>> running;  // pid -> job, read end
    std::size_t next = 0;
    auto collect = [&](pid_t pid, int status) {
        auto it = running.find(pid);
        if (it == running.end()) return;
        const auto [index, fd] = it->second;
        running.erase(it);
        std::string text;
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) {
                text.append(buffer, static_cast<std::size_t>(n));
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                break;
            }
        }
        ::close(fd);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            try {
                results[index] = FromJson(json::parse(text));
                return;
            } catch (const std::exception&) {
            }
        }
        std::cerr << "shot_search: a run failed (status " << status << ")\n";
        results[index] = Result{};
    };
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < jobs_) {
            int fds[2];
            if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
            std::cout.flush();
            std::cerr.flush();
            const pid_t pid = ::fork();
            if (pid < 0) throw std::runtime_error("fork failed");
            if (pid == 0) {
                ::close(fds[0]);
                int code = 0;
                try {
                    const std::string text =
                        ToJson(Simulate(*runtime_, jobs[next], maxDistance_, hole_)).dump();
                    std::size_t done = 0;
                    while (done < text.size()) {
                        const ssize_t n = ::write(fds[1], text.data() + done, text.size() - done);
                        if (n < 0 && errno == EINTR) continue;
                        if (n <= 0) break;
                        done += static_cast<std::size_t>(n);
                    }
                } catch (...) {
                    code = 1;
                }
                // No destructors: the copy's world and files belong to the parent.
                ::_exit(code);
            }
            ::close(fds[1]);
            running[pid] = {next, fds[0]};
            ++next;
            ++runs_;
        }
        // A child writes its whole result before it ends; pipes hold far more than a result,
        // so waiting first and reading after cannot block the child.
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        if (pid < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("waitpid failed");
        }
        collect(pid, status);
    }
    return results;
}

void Search::RunTrace(const Events& events) {
    std::cout.flush();
    std::cerr.flush();
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        Trace(*runtime_, events);
        std::fflush(stderr);
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

std::vector<Shot> Search::Grid() {
    // Angles from a little below the horizontal on either side, lengths up to a pull past the
    // limit (a full-power shot, as a player pulls it). The seed shifts the grid within a cell.
    std::uniform_real_distribution<float> jitter(-0.5f, 0.5f);
    const float angleStep = 5.0f;
    const float angleShift = jitter(random_) * angleStep;
    const float fractions[] = {0.14f, 0.2f,  0.27f, 0.34f, 0.42f, 0.5f, 0.58f,
                               0.66f, 0.74f, 0.82f, 0.9f,  0.96f, 1.15f};
    const float lengthShift = jitter(random_) * 0.05f;
    std::vector<Shot> grid;
    for (float angle = -15.0f; angle <= 195.0f; angle += angleStep) {
        for (float f : fractions)
            grid.push_back({angle + angleShift, f < 1.0f ? f * (1.0f + lengthShift) : f});
    }
    return grid;
}

std::pair<int, int> Search::FullPullAces(const State& root) {
    std::vector<Job> jobs;
    for (int angle = kFullPullFrom; angle <= kFullPullTo; ++angle)
        jobs.push_back({&root, Shot{static_cast<float>(angle), kFullPull}});
    const std::vector<Result> results = Evaluate(jobs);
    int aces = 0;
    for (const Result& r : results)
        aces += r.outcome == Outcome::Holed ? 1 : 0;
    if (options_.map) {
        std::cerr << "full pull, " << kFullPullFrom << " to " << kFullPullTo << " degrees: ";
        for (const Result& r : results)
            std::cerr << (r.outcome == Outcome::Holed     ? 'H'
                          : r.outcome == Outcome::Settled ? '.'
                          : r.outcome == Outcome::Lost    ? '~'
                                                          : 'x');
        std::cerr << '\n';
    }
    if (options_.verbose) {
        // Where each full pull ends, to see which band of angles a change to the hole moves.
        for (std::size_t i = 0; i < results.size(); ++i) {
            char line[96];
            std::snprintf(line, sizeof line, "  %2d deg: %-12s at %.2f, %.2f\n",
                          kFullPullFrom + static_cast<int>(i), OutcomeName(results[i].outcome),
                          static_cast<double>(results[i].rest.x),
                          static_cast<double>(results[i].rest.y));
            std::cerr << line;
        }
    }
    return {aces, static_cast<int>(results.size())};
}

std::vector<Shot> Search::Neighbours(const Shot& shot, float angle, float length) {
    return {{shot.angle - angle, shot.fraction},
            {shot.angle + angle, shot.fraction},
            {shot.angle, shot.fraction * (1.0f - length)},
            {shot.angle, shot.fraction * (1.0f + length)}};
}

// One row per angle, one column per length: H holed, o settled within 1 of the hole,
// . settled, ~ lost (water, lava, limit), x out of balls or stuck.
void Search::DrawMap(const std::vector<Shot>& grid, const std::vector<Result>& results) {
    std::cerr << "angle  outcome by drag (shortest to longest)\n";
    float angle = NAN;
    for (std::size_t i = 0; i < grid.size() && i < results.size(); ++i) {
        if (grid[i].angle != angle) {
            if (i > 0) std::cerr << '\n';
            angle = grid[i].angle;
            char label[16];
            std::snprintf(label, sizeof label, "%6.1f ", static_cast<double>(angle));
            std::cerr << label;
        }
        const Result& r = results[i];
        char c = 'x';
        if (r.outcome == Outcome::Holed) {
            c = 'H';
        } else if (r.outcome == Outcome::Settled) {
            c = r.distance < 1.0f ? 'o' : '.';
        } else if (r.outcome == Outcome::Lost) {
            c = '~';
        }
        std::cerr << c;
    }
    std::cerr << '\n';
}

int Search::Run() {
    random_.seed(options_.seed);
    const Result start = Evaluate({Job{}}).front();
    if (start.outcome != Outcome::Settled)
        throw std::runtime_error(options_.scene + ": the ball is never ready for a shot");
    tirosMax_ = start.tirosMax;
    maxDistance_ = start.maxDistance;
    hole_ = start.hole;
    State root;
    root.readyFrame = start.readyFrame;
    root.rest = start.rest;
    root.tiros = start.tiros;
    root.score = start.distance;
    fullPull_ = FullPullAces(root);
    if (options_.fullPullOnly) {
        std::cout << fullPull_.first << " of " << fullPull_.second << '\n';
        return 0;
    }
    const int maxShots =
        options_.maxShots > 0 ? std::min(options_.maxShots, root.tiros) : root.tiros;
    if (options_.verbose) {
        std::cerr << options_.scene << ": " << root.tiros << " of " << tirosMax_
                  << " balls, hole at (" << hole_.x << ", " << hole_.y << "), longest drag "
                  << maxDistance_ << ", ready at frame " << root.readyFrame << ", " << jobs_
                  << " runs at a time\n";
    }

    struct Candidate {
        std::size_t state = 0;
        Shot shot;
        Result result;
        int holedAround = 0;  // holed cells of the grid next to this one
    };
    struct Win {
        State state;
        Result last;
        int slack = -1;
    };
    std::optional<Win> fragile;
    auto finish = [&](const Win& win) {
        slack_ = win.slack;
        Print(win.state, win.last);
        if (options_.trace) RunTrace(win.state.events);
        return 0;
    };
    std::vector<State> beam = {root};
    for (int depth = 1; depth <= maxShots; ++depth) {
        std::vector<Job> jobs;
        std::vector<std::pair<std::size_t, Shot>> asked;
        const std::vector<Shot> grid = Grid();
        for (std::size_t i = 0; i < beam.size(); ++i) {
            for (const Shot& shot : grid) {
                jobs.push_back({&beam[i], shot});
                asked.push_back({i, shot});
            }
        }
        std::vector<Result> results = Evaluate(jobs);
        int counts[kOutcomes] = {};
        std::vector<Candidate> holed;
        std::vector<Candidate> safe;
        for (std::size_t k = 0; k < results.size(); ++k) {
            ++counts[static_cast<int>(results[k].outcome)];
            if (options_.verbose && results[k].outcome == Outcome::Stuck) {
                std::cerr << "  stuck: from (" << beam[asked[k].first].rest.x << ", "
                          << beam[asked[k].first].rest.y << ") at " << asked[k].second.angle
                          << " degrees, drag " << asked[k].second.fraction * maxDistance_
                          << (results[k].readyFrame == 0
                                  ? ": the replay did not find the ball ready"
                                  : ": the shot never settled")
                          << ", ball at (" << results[k].rest.x << ", " << results[k].rest.y
                          << ")\n";
            }
            Candidate c{asked[k].first, asked[k].second, std::move(results[k])};
            if (c.result.outcome == Outcome::Holed) {
                holed.push_back(std::move(c));
            } else if (c.result.outcome == Outcome::Settled && depth < maxShots) {
                safe.push_back(std::move(c));
            }
        }
        if (depth == 1) {
            aces_ = counts[static_cast<int>(Outcome::Holed)];
            gridSize_ = static_cast<int>(results.size());
        }
        if (options_.map && depth == 1) DrawMap(grid, results);
        if (options_.verbose) {
            std::cerr << "shot " << depth << ", " << jobs.size() << " candidates:";
            for (int k = 0; k < kOutcomes; ++k)
                std::cerr << ' ' << counts[k] << ' ' << OutcomeName(static_cast<Outcome>(k))
                          << (k + 1 < kOutcomes ? "," : "\n");
        }

        // Hole-outs first. Those whose grid cells around also hole out are checked first.
        if (!holed.empty()) {
            for (Candidate& c : holed) {
                for (const Candidate& o : holed) {
                    if (o.state != c.state || &o == &c) continue;
                    if (std::fabs(o.shot.angle - c.shot.angle) < 5.5f &&
                        std::fabs(o.shot.fraction - c.shot.fraction) < 0.1f)
                        ++c.holedAround;
                }
            }
            std::stable_sort(holed.begin(), holed.end(),
                             [](const Candidate& a, const Candidate& b) {
                                 return a.holedAround > b.holedAround;
                             });
            if (holed.size() > kMaxHoledChecked) holed.resize(kMaxHoledChecked);
            // Per candidate: four coarse neighbours, then four close ones.
            std::vector<Job> checks;
            for (const Candidate& c : holed) {
                for (const Shot& n : Neighbours(c.shot))
                    checks.push_back({&beam[c.state], n});
                for (const Shot& n : Neighbours(c.shot, kWindowAngle, kWindowLength))
                    checks.push_back({&beam[c.state], n});
            }
            const std::vector<Result> around = Evaluate(checks);
            struct Passed {
                const Candidate* c;
                int holedNeighbours;
                float worst;
            };
            std::vector<Passed> passed;
            for (std::size_t i = 0; i < holed.size(); ++i) {
                int holedNeighbours = 0;
                float worst = 0.0f;
                bool safeAll = true;
                for (std::size_t k = 0; k < 4; ++k) {
                    const Result& n = around[i * 8 + k];
                    safeAll = safeAll && Safe(n);
                    if (n.outcome == Outcome::Holed) {
                        ++holedNeighbours;
                    } else {
                        worst = std::max(worst, n.distance);
                    }
                }
                bool window = true;
                for (std::size_t k = 4; k < 8; ++k)
                    window = window && around[i * 8 + k].outcome == Outcome::Holed;
                if (safeAll && window) passed.push_back({&holed[i], holedNeighbours, worst});
            }
            std::stable_sort(passed.begin(), passed.end(), [](const Passed& a, const Passed& b) {
                return a.holedNeighbours != b.holedNeighbours
                           ? a.holedNeighbours > b.holedNeighbours
                           : a.worst < b.worst;
            });
            // Of the best few, the one whose drags may miss by the most pixels.
            const Candidate* best = nullptr;
            int bestHoled = -1;
            int bestSlack = -1;
            for (std::size_t i = 0; i < passed.size() && i < kSlackChecked; ++i) {
                const int slack = Slack(passed[i].c->result.events, tirosMax_);
                if (slack > bestSlack) {
                    bestSlack = slack;
                    best = passed[i].c;
                    bestHoled = passed[i].holedNeighbours;
                }
            }
            if (best) {
                Win win{beam[best->state], best->result, bestSlack};
                win.state.events = best->result.events;
                win.state.shots = depth;
                win.state.tiros = best->result.tiros;
                if (options_.verbose) {
                    std::cerr << "holed with shot " << depth << " at " << best->shot.angle
                              << " degrees, drag " << best->shot.fraction * maxDistance_ << "; "
                              << bestHoled << " of 4 neighbours hole out, the others land safely,"
                              << " and every shot within " << kWindowAngle << " degrees and "
                              << kWindowLength * 100.0f << "% holes out"
                              << " (" << holed.size() << " hole-outs checked); every drag"
                              << " may miss by " << bestSlack << " px\n";
                }
                if (bestSlack >= kSteadySlack) return finish(win);
                if (!fragile) {
                    fragile = std::move(win);
                    if (options_.verbose && depth < maxShots)
                        std::cerr << "fragile: looking for a steadier win with one more shot\n";
                }
            }
        }
        if (depth == maxShots || (fragile && depth > fragile->state.shots)) break;

        // The next beam: the closest distinct resting places whose neighbours land safely,
        // ranked by the worst distance among them.
        std::sort(safe.begin(), safe.end(), [](const Candidate& a, const Candidate& b) {
            return a.result.distance < b.result.distance;
        });
        std::vector<const Candidate*> picked;
        for (const Candidate& c : safe) {
            if (picked.size() >= static_cast<std::size_t>(options_.beam) * 4) break;
            bool duplicate = false;
            for (const Candidate* p : picked)
                duplicate = duplicate || Vec2::Distance(p->result.rest, c.result.rest) < kSameSpot;
            if (!duplicate) picked.push_back(&c);
        }
        std::vector<Job> checks;
        for (const Candidate* c : picked) {
            for (const Shot& n : Neighbours(c->shot))
                checks.push_back({&beam[c->state], n});
        }
        const std::vector<Result> around = Evaluate(checks);
        std::vector<State> next;
        for (std::size_t i = 0; i < picked.size(); ++i) {
            float worst = picked[i]->result.distance;
            for (std::size_t k = 0; k < 4 && std::isfinite(worst); ++k) {
                const Result& n = around[i * 4 + k];
                worst = Safe(n) ? std::max(worst, n.outcome == Outcome::Holed ? 0.0f : n.distance)
                                : INFINITY;
            }
            if (!std::isfinite(worst)) continue;
            State s;
            s.events = picked[i]->result.events;
            s.readyFrame = picked[i]->result.readyFrame;
            s.rest = picked[i]->result.rest;
            s.tiros = picked[i]->result.tiros;
            s.shots = depth;
            s.score = worst;
            next.push_back(std::move(s));
        }
        std::sort(next.begin(), next.end(),
                  [](const State& a, const State& b) { return a.score < b.score; });
        if (next.size() > static_cast<std::size_t>(options_.beam))
            next.resize(static_cast<std::size_t>(options_.beam));
        if (options_.verbose) {
            for (const State& s : next)
                std::cerr << "  rest (" << s.rest.x << ", " << s.rest.y << "), worst neighbour "
                          << s.score << " from the hole\n";
        }
        if (next.empty()) break;
        beam = std::move(next);
    }
    if (fragile) return finish(*fragile);
    std::cout << "no solution within the stock\n";
    if (options_.verbose) std::cerr << runs_ << " runs\n";
    return 1;
}

// Each drag of the win, alone, with its end moved by `error` pixels in eight directions (the
// moves on the way there by their share of it): the largest error of 1, 2, 3, 4, 6, 8, 12 or
// 16 pixels at which every such input still holes out within the stock, and all smaller
// ones did; 0 when even one pixel misses.
int Search::Slack(const Events& events, int tirosMax) {
    // The drags: from each press to its release.
    std::vector<std::pair<std::size_t, std::size_t>> drags;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].action != InputScript::Action::Down) continue;
        std::size_t j = i + 1;
        while (j < events.size() && events[j].action != InputScript::Action::Up)
            ++j;
        if (j < events.size()) drags.push_back({i, j});
    }
    const int errors[] = {1, 2, 3, 4, 6, 8, 12, 16};
    std::vector<Events> inputs;
    for (int error : errors) {
        for (const auto& [down, up] : drags) {
            for (int k = 0; k < 8; ++k) {
                const float a = static_cast<float>(k) * engine::kPi / 4.0f;
                const Vec2 offset{std::cos(a) * static_cast<float>(error),
                                  std::sin(a) * static_cast<float>(error)};
                // The moves lead to the end of the drag, where the release is.
                Events moved = events;
                const std::size_t moves = std::max<std::size_t>(1, up - down - 1);
                for (std::size_t e = down + 1; e <= up; ++e) {
                    const float share =
                        std::min(1.0f, static_cast<float>(e - down) / static_cast<float>(moves));
                    moved[e].position = Rounded(moved[e].position + offset * share);
                }
                inputs.push_back(std::move(moved));
            }
        }
    }
    std::vector<Job> jobs;
    for (const Events& input : inputs)
        jobs.push_back({nullptr, std::nullopt, &input});
    const std::vector<Result> results = Evaluate(jobs);
    // Each drag's own slack, so that --verbose tells which shot of a win is the fragile one.
    const std::size_t perError = drags.size() * 8;
    int slack = errors[std::size(errors) - 1];
    std::string each;
    for (std::size_t d = 0; d < drags.size(); ++d) {
        int own = 0;
        for (std::size_t e = 0; e < std::size(errors); ++e) {
            bool all = true;
            for (std::size_t k = 0; k < 8; ++k) {
                const Result& r = results[e * perError + d * 8 + k];
                all = all && r.outcome == Outcome::Holed && r.tiros >= 0 && r.tiros < tirosMax;
            }
            if (!all) break;
            own = errors[e];
        }
        slack = std::min(slack, own);
        each += (d > 0 ? ", " : "") + std::to_string(own);
    }
    if (options_.verbose) std::cerr << "  slack of each drag: " << each << " px\n";
    return drags.empty() ? 0 : slack;
}

void Search::Print(const State& win, const Result& last) {
    std::string text = "[\n";
    for (std::size_t i = 0; i < win.events.size(); ++i) {
        const InputScript::Event& e = win.events[i];
        const char* action = e.action == InputScript::Action::Down   ? "down"
                             : e.action == InputScript::Action::Move ? "move"
                                                                     : "up";
        // Positions were rounded to hundredths of a pixel before they were played.
        const json line = {{"t", e.t},
                           {"action", action},
                           {"x", std::round(static_cast<double>(e.position.x) * 100.0) / 100.0},
                           {"y", std::round(static_cast<double>(e.position.y) * 100.0) / 100.0}};
        text += "  " + line.dump() + (i + 1 < win.events.size() ? ",\n" : "\n");
    }
    text += "]\n";
    std::cout << text;
    const game::Puntuacion score = game::CalcularPuntuacion(last.tiros, tirosMax_);
    const int slack = slack_;
    if (options_.verbose) std::cerr << "every drag may miss by " << slack << " px\n";
    if (options_.expect) {
        const json expect = {{"scene", options_.scene},
                             {"shots", win.shots},
                             {"tirosMax", tirosMax_},
                             {"score", score.valor},
                             {"slackPx", slack},
                             {"acesOfGrid", aces_},
                             {"grid", gridSize_},
                             {"fullPullAces", fullPull_.first},
                             {"fullPulls", fullPull_.second}};
        FILE* f = std::fopen(options_.expect->c_str(), "w");
        if (!f) throw std::runtime_error("cannot write " + options_.expect->string());
        const std::string body = expect.dump(2) + "\n";
        const bool written = std::fwrite(body.data(), 1, body.size(), f) == body.size();
        if (std::fclose(f) != 0 || !written)
            throw std::runtime_error("cannot write " + options_.expect->string());
    }
    if (options_.verbose) {
        std::cerr << win.shots << " shots, " << last.tiros << " of " << tirosMax_
                  << " balls left, score " << score.valor << ", " << runs_ << " runs\n";
    }
}

const char* kUsage =
    "usage: shot_search SCENE [--max-shots N] [--seed N] [--beam N] [--jobs N] [--expect FILE] "
    "[--verbose] [--map] [--trace] [--career SAVE] [--full-pull]\n"
    "       shot_search --all [--jobs N] [--out DIR]\n";

Options Parse(int argc, char** argv) {
    Options o;
    auto number = [&](int& i, const char* name) -> long long {
        if (i + 1 >= argc) throw std::invalid_argument(std::string(name) + " needs a value");
        char* end = nullptr;
        const char* text = argv[++i];
        errno = 0;
        const long long v = std::strtoll(text, &end, 10);
        if (!*text || *end || v < 0 || errno == ERANGE)
            throw std::invalid_argument(std::string(name) + ": not a whole number: " + text);
        return v;
    };
    auto small = [&](int& i, const char* name) {
        const long long v = number(i, name);
        if (v > 1000) throw std::invalid_argument(std::string(name) + ": at most 1000");
        return static_cast<int>(v);
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--max-shots") {
            o.maxShots = small(i, "--max-shots");
        } else if (a == "--seed") {
            o.seed = static_cast<std::uint64_t>(number(i, "--seed"));
        } else if (a == "--beam") {
            o.beam = std::max(1, small(i, "--beam"));
        } else if (a == "--jobs") {
            o.jobs = small(i, "--jobs");
        } else if (a == "--expect") {
            if (i + 1 >= argc) throw std::invalid_argument("--expect needs a file");
            o.expect = argv[++i];
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--map") {
            o.map = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--full-pull") {
            o.fullPullOnly = true;
        } else if (a == "--all") {
            o.all = true;
        } else if (a == "--out") {
            if (i + 1 >= argc) throw std::invalid_argument("--out needs a folder");
            o.out = argv[++i];
        } else if (a == "--career") {
            if (i + 1 >= argc) throw std::invalid_argument("--career needs a save file");
            o.career = argv[++i];
        } else if (a == "--help") {
            std::cout << kUsage;
            std::exit(0);
        } else if (!a.empty() && a[0] == '-') {
            throw std::invalid_argument("unknown option " + a);
        } else if (o.scene.empty()) {
            o.scene = a;
        } else {
            throw std::invalid_argument("one scene only");
        }
    }
    if (o.all && !o.scene.empty()) throw std::invalid_argument("--all or one scene, not both");
    if (o.all && o.career) throw std::invalid_argument("--career searches one scene");
    if (o.all && o.fullPullOnly) throw std::invalid_argument("--full-pull measures one scene");
    if (!o.all && o.scene.empty()) throw std::invalid_argument("a scene name is needed");
    return o;
}

}  // namespace

bool IsHoleScene(const std::string& name) {
    for (const char* prefix : {"Nivel", "Level", "Novice", "Amateur", "Expert", "Pro"}) {
        if (name.starts_with(prefix)) return true;
    }
    return false;
}

// Natural order, so that Nivel2.1 comes before Nivel10.1.
bool HoleOrder(const std::string& a, const std::string& b) {
    auto key = [](const std::string& s) {
        std::string prefix;
        std::vector<long> numbers;
        std::size_t i = 0;
        while (i < s.size() && !std::isdigit(static_cast<unsigned char>(s[i])))
            prefix += s[i++];
        while (i < s.size()) {
            if (std::isdigit(static_cast<unsigned char>(s[i]))) {
                std::size_t used = 0;
                numbers.push_back(std::stol(s.substr(i), &used));
                i += used;
            } else {
                ++i;
            }
        }
        return std::pair{prefix, numbers};
    };
    return key(a) < key(b);
}

// One search per hole, each in a program of its own, a few at a time; a table at the end.
int RunAll(const Options& options) {
    const fs::path scenes = "content/scenes";
    if (!fs::is_directory(scenes)) {
        std::cerr << "shot_search: --all runs from the source folder (no content/scenes here)\n";
        return 2;
    }
    std::vector<std::string> holes;
    for (const auto& entry : fs::directory_iterator(scenes)) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() == ".json" && IsHoleScene(name)) holes.push_back(name);
    }
    std::sort(holes.begin(), holes.end(), HoleOrder);
    fs::create_directories(options.out);
    const int cpus = options.jobs > 0
                         ? options.jobs
                         : std::max(1, static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)));
    const int perHole = std::min(cpus, 4);
    const int atOnce = std::max(1, cpus / perHole);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::map<pid_t, std::string> running;
    std::map<std::string, int> status;
    std::size_t next = 0;
    while (next < holes.size() || !running.empty()) {
        while (next < holes.size() && static_cast<int>(running.size()) < atOnce) {
            const std::string& scene = holes[next++];
            const fs::path input = options.out / (scene + ".json.part");
            const fs::path expect = options.out / (scene + ".expect.json");
            const std::string jobs = std::to_string(perHole);
            std::cout.flush();
            const pid_t pid = ::fork();
            if (pid < 0) throw std::runtime_error("fork failed");
            if (pid == 0) {
                FILE* f = std::freopen(input.c_str(), "w", stdout);
                if (!f) ::_exit(3);
                ::execl(self.c_str(), self.c_str(), scene.c_str(), "--jobs", jobs.c_str(), "--seed",
                        std::to_string(options.seed).c_str(), "--expect", expect.c_str(),
                        static_cast<char*>(nullptr));
                ::_exit(3);
            }
            running[pid] = scene;
        }
        int st = 0;
        const pid_t pid = ::waitpid(-1, &st, 0);
        if (pid < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("waitpid failed");
        }
        const auto it = running.find(pid);
        if (it == running.end()) continue;
        const std::string scene = it->second;
        running.erase(it);
        const int code = WIFEXITED(st) ? WEXITSTATUS(st) : 3;
        status[scene] = code;
        const fs::path part = options.out / (scene + ".json.part");
        if (code == 0) {
            fs::rename(part, options.out / (scene + ".json"));
        } else {
            std::error_code ec;
            fs::remove(part, ec);
        }
        std::cerr << scene << (code == 0 ? ": found" : ": NO WIN") << '\n';
    }
    std::cout << "| hole | stock | shots | score | slack (px) | aces of the first-shot grid | "
                 "full-pull aces |\n"
              << "|---|---|---|---|---|---|---|\n";
    int failed = 0;
    for (const std::string& scene : holes) {
        if (status[scene] != 0) {
            ++failed;
            std::cout << "| " << scene << " | | no win found | | | | |\n";
            continue;
        }
        std::ifstream in(options.out / (scene + ".expect.json"));
        const json e = json::parse(in);
        std::cout << "| " << scene << " | " << e.at("tirosMax") << " | " << e.at("shots") << " | "
                  << e.at("score") << " | " << e.at("slackPx") << " | " << e.at("acesOfGrid")
                  << " of " << e.at("grid") << " | " << e.at("fullPullAces") << " of "
                  << e.at("fullPulls") << " |\n";
    }
    return failed == 0 ? 0 : 1;
}

int main(int argc, char** argv) {
    Options options;
    try {
        options = Parse(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::cerr << "shot_search: " << e.what() << '\n' << kUsage;
        return 2;
    }
    try {
        if (options.all) return RunAll(options);
        Search search(options);
        return search.Run();
    } catch (const std::exception& e) {
        std::cerr << "shot_search: " << e.what() << '\n';
        return 3;
    }
}
