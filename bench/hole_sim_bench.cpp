// Headless speed of a real hole: how many seconds of play one second of the machine simulates,
// with the ball in the air or rolling (the frames a shot search spends its time on).
#include <stdlib.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Runtime.h"
#include "engine/core/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/input/InputScript.h"
#include "game/play/Ball.h"
#include "game/play/HoleAndLimits.h"

namespace {

namespace fs = std::filesystem;
using engine::InputScript;
using engine::Vec2;

constexpr double kDt = engine::Time::kHeadlessFrameStep;

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "hole-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// A game of the hole with the shot `angle` degrees at full strength released and hit: the
// ball has just left the tee.
class Shot {
  public:
    Shot(const fs::path& data, const std::string& scene, float angle) {
        app::CommandLine cl;
        cl.headless = true;
        cl.dataDir = data;
        runtime_ = std::make_unique<app::Runtime>(cl);
        runtime_->Start(scene);
        while (!Ready()) {
            if (runtime_->world().time().realTime > 20.0) throw std::runtime_error("never ready");
            runtime_->Frame(kDt);
        }
        // Pull far past the limit, away from the flight, starting under the screen's centre.
        const float a = angle * engine::kDegToRad;
        const Vec2 drag = Vec2{-std::cos(a), -std::sin(a)} * 4.0f;
        const Vec2 start = Camera().transform().position().xy();
        Pointer(InputScript::Action::Down, start);
        Pointer(InputScript::Action::Move, start + drag);
        Pointer(InputScript::Action::Up, start + drag);
        const int tiros = ball()->DevuelveTiros();
        while (ball()->DevuelveTiros() == tiros && runtime_->world().time().realTime < 30.0)
            runtime_->Frame(kDt);
    }

    // The shot is played out: the ball holed, or ready for the next shot.
    bool Over() {
        game::Ball* b = ball();
        auto* hole = runtime_->world().FindObjectOfType<game::HoyoColliderController>();
        return !b || (hole && hole->hoyoHecho) ||
               (!b->DevuelveTiroRealizado() && !b->DevuelveComprobandoBolaParada());
    }
    void Frame() { runtime_->Frame(kDt); }

  private:
    game::Ball* ball() { return runtime_->world().FindObjectOfType<game::Ball>(); }
    engine::Camera& Camera() { return *engine::Camera::Main(runtime_->world()); }
    bool Ready() {
        game::Ball* b = ball();
        return b && !b->DevuelvePausado() && b->DevuelveGrounded() && !b->DevuelveTiroRealizado();
    }
    void Pointer(InputScript::Action action, Vec2 world) {
        events_.push_back({runtime_->world().time().realTime + kDt / 2, action,
                           Camera().WorldToScreenPoint(world)});
        runtime_->SetInputScript(InputScript(events_));
        runtime_->Frame(kDt);
    }

    std::unique_ptr<app::Runtime> runtime_;
    std::vector<InputScript::Event> events_;
};

// One frame of 1/60 s of the water hole while a full-strength shot flies over the pond and rolls
// out; a new game takes the shot again, outside the timing, whenever one is played out.
// "realtime" is the simulated seconds per second of the machine.
void BM_WaterHoleShotInPlay(benchmark::State& state) {
    TempFolder data;
    const float angle = static_cast<float>(state.range(0));
    auto shot = std::make_unique<Shot>(data.path(), "Nivel1.2", angle);
    std::int64_t shots = 1;
    for (auto _ : state) {
        shot->Frame();
        if (shot->Over()) {
            state.PauseTiming();
            shot.reset();
            shot = std::make_unique<Shot>(data.path(), "Nivel1.2", angle);
            ++shots;
            state.ResumeTiming();
        }
    }
    state.counters["realtime"] = benchmark::Counter(static_cast<double>(state.iterations()) * kDt,
                                                    benchmark::Counter::kIsRate);
    state.counters["shots"] = static_cast<double>(shots);
}
BENCHMARK(BM_WaterHoleShotInPlay)->Arg(45)->Arg(60)->Unit(benchmark::kMicrosecond);

// What one candidate of a shot search costs without the fork: the game built, the hole loaded,
// the ball released and one full-strength shot played out.
void BM_WaterHoleFromStartToShotPlayed(benchmark::State& state) {
    TempFolder data;
    double simulated = 0.0;
    for (auto _ : state) {
        Shot shot(data.path(), "Nivel1.2", 60.0f);
        int frames = 0;
        while (!shot.Over() && frames < 60 * 30) {
            shot.Frame();
            ++frames;
        }
        simulated += frames * kDt;
    }
    state.counters["played_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WaterHoleFromStartToShotPlayed)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
