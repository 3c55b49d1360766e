// Frame times of a long play in a real window: the holes of world 1 in a loop, each shot as its
// winning replay (tests/holes/NAME.json), the pause panel opened and closed while the ball is in
// the air, the level-end panels as they come. Every frame is 1/60 s of game time, run as fast as
// the machine allows; its own time (input, step, drawing, present, end of frame) is recorded.
// Prints p50, p99 and p99.9 against the frame budget of a 60 Hz display.
//
//   xvfb-run -s "-screen 0 1280x2048x24" build/bench/window_play --minutes 10 [--out FILE]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Render.h"
#include "app/Runtime.h"
#include "engine/content/SceneFiles.h"
#include "engine/core/Time.h"
#include "engine/gfx/SpriteCache.h"
#include "engine/gfx/TextRenderer.h"
#include "engine/gfx/Window.h"
#include "engine/input/InputScript.h"
#include "engine/platform/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::InputScript;

constexpr double kDt = engine::Time::kHeadlessFrameStep;
constexpr double kMaxSecondsPerHole = 20.0;
constexpr const char* kHoles[] = {"Nivel1.1", "Nivel1.2", "Nivel1.3"};

// The hole's winning shot, timed from the moment its scene is loaded, and a pause taken and
// left while the ball flies.
std::vector<InputScript::Event> HoleEvents(const std::string& hole, double loadedAt) {
    const fs::path file = engine::DefaultContentRoot() / "tests" / "holes" / (hole + ".json");
    std::vector<InputScript::Event> events = InputScript::Load(file).events();
    double shot = 0.0;
    for (InputScript::Event& e : events) {
        shot = std::max(shot, e.t);
        e.t += loadedAt;
    }
    events.push_back({loadedAt + shot + 0.4, InputScript::Action::Tap, {}, "BotonPausa"});
    events.push_back({loadedAt + shot + 1.0, InputScript::Action::Tap, {}, "BotonPausaResume"});
    return events;
}

double Percentile(std::vector<double> sorted, double p) {
    if (sorted.empty()) return 0.0;
    const auto at = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(at, sorted.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
    double minutes = 10.0;
    const char* out = nullptr;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--minutes") == 0) minutes = std::atof(argv[i + 1]);
        if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
    }
    if (!(minutes > 0.0)) {
        std::fprintf(stderr, "usage: window_play [--minutes M] [--out FILE]\n");
        return 2;
    }
    try {
        testing_support::TempFolder data;
        engine::WindowOptions options;
        options.title = "Mini Golf";
        engine::Window window(options);
        app::CommandLine cl;
        cl.dataDir = data.Path();
        auto runtime = std::make_unique<app::Runtime>(cl);
        engine::World& world = runtime->world();
        world.services().Set(std::make_shared<engine::SpriteCache>(
            window.GetRenderer(), engine::DefaultContentRoot() / "assets" / "sprites"));
        world.services().Set(std::make_shared<engine::TextRenderer>(window.GetRenderer()));
        const auto size = window.Size();
        world.screen() = {size.width, size.height};
        runtime->Start(kHoles[0]);

        using Clock = std::chrono::steady_clock;
        std::vector<double> frameMs;
        const auto frames = static_cast<std::size_t>(minutes * 60.0 / kDt);
        frameMs.reserve(frames);
        std::size_t hole = 0;
        int holesPlayed = 0;
        double loadedAt = world.time().realTime;
        runtime->SetInputScript(InputScript(HoleEvents(kHoles[hole], loadedAt)));
        while (frameMs.size() < frames) {
            const auto start = Clock::now();
            runtime->StartInput(kDt);
            runtime->Step(kDt);
            app::RenderFrame(world, window.GetRenderer());
            window.GetRenderer().EndFrame();
            runtime->EndFrame();
            frameMs.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());

            // The next hole once this one is left (holed: the game moves on by itself) or
            // has run its time; after the last, the first again.
            const bool left = world.activeSceneName() != kHoles[hole];
            if (left || world.time().realTime - loadedAt > kMaxSecondsPerHole) {
                ++holesPlayed;
                hole = (hole + 1) % std::size(kHoles);
                if (world.activeSceneName() != kHoles[hole]) world.LoadSceneNow(kHoles[hole]);
                loadedAt = world.time().realTime;
                runtime->SetInputScript(InputScript(HoleEvents(kHoles[hole], loadedAt)));
            }
        }
        if (out) {
            std::ofstream file(out);
            for (double ms : frameMs)
                file << ms << '\n';
        }
        std::vector<double> sorted = frameMs;
        std::sort(sorted.begin(), sorted.end());
        std::printf(
            "%zu frames (%.1f min of play, %d holes): p50 %.2f ms, p99 %.2f ms, "
            "p99.9 %.2f ms, max %.2f ms; goal p99 <= 16.7 ms, p99.9 <= 33 ms\n",
            sorted.size(), minutes, holesPlayed, Percentile(sorted, 0.5), Percentile(sorted, 0.99),
            Percentile(sorted, 0.999), sorted.back());
        runtime.reset();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "window_play: %s\n", e.what());
        return 1;
    }
    return 0;
}
