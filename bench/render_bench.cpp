// One busy frame of the game's drawing against SDL doing nothing but clear and present, at the
// full phone resolution, in the same run. Needs a display (run it under xvfb-run).
//
// The ratio printed at the end comes from BM_BusyAgainstClear, which takes both kinds of frame
// on one window in alternating blocks: a machine whose speed drifts while the benchmarks run
// one after the other (a shared host does) then moves both sides alike.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Median.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/ShapeGeometry.h"
#include "engine/gfx/SpriteCache.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/TextRenderer.h"
#include "engine/gfx/Triangulate.h"
#include "engine/gfx/Window.h"
#include "engine/gfx/WorldRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRender.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// An outline in pixels with y growing downwards: 196 points of hilly surface from left to right,
// then 4 along the bottom edge, 200 in all. DrawFrame relies on the surface points coming first.
std::vector<Vec2> GroundPolygon() {
    std::vector<Vec2> p;
    const int top = 196;
    for (int i = 0; i < top; ++i) {
        // Dividing by top - 1 puts the first point at x = 0 and the last on the right edge, about
        // 5.5 px apart (1080 / 195).
        float x = float(i) * float(kWidth) / float(top - 1);
        // The two waves add up to at most 240, so y stays between 1060 and 1540, well above the
        // bottom edge at 1920.
        float y = 1300.0f - 180.0f * std::sin(x * 0.006f) - 60.0f * std::sin(x * 0.031f);
        p.push_back({x, y});
    }
    // The bottom runs from right to left, so the outline goes round once without crossing itself.
    // The two points in the middle add no shape; they bring the count to 200.
    p.push_back({float(kWidth), float(kHeight)});
    p.push_back({float(kWidth) * 0.66f, float(kHeight)});
    p.push_back({float(kWidth) * 0.33f, float(kHeight)});
    p.push_back({0.0f, float(kHeight)});
    return p;
}

// The game's sprites when there are any, else a few made here.
std::vector<std::string> SpriteNames(fs::path& folder) {
    // The result is never empty, which the callers need for their % names.size(). The folder is
    // handed back through the parameter, so read it only after the call.
    std::vector<std::string> names;
    folder = fs::path(MINIGOLF_SOURCE_ROOT) / "assets" / "sprites";
    std::error_code ec;
    // With an error code a folder that can't be opened gives an empty range instead of an
    // exception, and the code goes on to the sprites made below.
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        if (e.path().extension() == ".svg") names.push_back(e.path().stem().string());
        // Ten names are enough, and since directory order is unspecified, which ten they are can
        // differ between machines.
        if (names.size() == 10) break;
    }
    if (!names.empty()) return names;
    folder = fs::temp_directory_path() / "render_bench_sprites";
    fs::create_directories(folder);
    const char* colours[] = {"#e74c3c", "#3498db", "#2ecc71", "#f1c40f", "#9b59b6"};
    for (int i = 0; i < 5; ++i) {
        std::string name = "s" + std::to_string(i);
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement. A second call simply overwrites the files.
        std::ofstream(folder / (name + ".svg"))
            << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 64 64'><circle cx='32' "
               "cy='32' r='28' fill='"
            << colours[i] << "' stroke='#222' stroke-width='4'/></svg>";
        names.push_back(name);
    }
    return names;
}

// The window with the two caches made on its renderer. The window is declared before them because
// they must not outlive it, even when the constructor throws halfway.
struct Scene {
    std::unique_ptr<Window> window;
    std::unique_ptr<SpriteCache> sprites;
    std::unique_ptr<TextRenderer> text;
    // Built once here, so a timed frame pays for filling and stroking the ground but not for
    // computing its points.
    std::vector<Vec2> ground = GroundPolygon();
    std::vector<std::string> names;

    Scene() {
        WindowOptions opts;
        opts.width = kWidth;
        opts.height = kHeight;
        opts.fitToDisplay = false;
        opts.resizable = false;
        window = std::make_unique<Window>(opts);
        fs::path folder;
        names = SpriteNames(folder);
        // This must follow SpriteNames, which sets the folder that the names belong to.
        sprites = std::make_unique<SpriteCache>(window->GetRenderer(), folder);
        text = std::make_unique<TextRenderer>(window->GetRenderer());
    }
    // Text and sprites go first, while the renderer they were made with still exists; the window
    // follows when the members are destroyed.
    ~Scene() {
        text.reset();
        sprites.reset();
    }

    // Paints from back to front: sky, ground, sprites, then the panel with its rows. The frame
    // number only moves and turns the sprites, so the amount of work hardly changes between
    // frames.
    void DrawFrame(int frame) {
        Renderer& r = window->GetRenderer();
        r.BeginFrame(Color(0.4f, 0.7f, 1.0f));
        r.FillRectGradient({0, 0, float(kWidth), float(kHeight)}, Color(0.35f, 0.65f, 1.0f),
                           Color(0.8f, 0.93f, 1.0f));
        r.FillPolygon(ground, Color(0.3f, 0.75f, 0.3f));
        // Only the surface is stroked, as an open line. The 196 has to match top in GroundPolygon,
        // or the stroke would run on along the sides or stop short.
        r.StrokePolyline(std::span(ground).first(196), 10.0f, Color(0.15f, 0.45f, 0.15f), false);
        for (int i = 0; i < 50; ++i) {
            // The step of 97 scatters the sprites and the modulo wraps them at the right edge:
            // sprite 12 is at 1164 % 1080 = 84 in frame 0 and at 87 in frame 1.
            float x = float((i * 97 + frame * 3) % kWidth);
            float y = 200.0f + float((i * 131) % 1000);
            float size = 60.0f + float(i % 5) * 20.0f;
            // The names repeat, so 50 sprites share at most ten images, while the angle changes
            // with each frame.
            sprites->Draw(names[std::size_t(i) % names.size()],
                          ScreenRect::FromCenter({x, y}, {size, size}),
                          float((i * 17 + frame) % 360));
        }
        const ScreenRect panel{90, 400, 900, 1100};
        r.FillRoundedRect(panel, 40, Color(0, 0, 0, 0.55f));
        TextStyle style;
        style.face = FontFace::Title;
        style.sizePx = 44;
        style.align = TextAlign::Center;
        for (int i = 0; i < 30; ++i) {
            // Three columns and ten rows. For i = 13 the column is 1 and the row 4, so x = 130 +
            // 280 = 410 and y = 440 + 408 = 848. The last row ends at 1448, inside the panel.
            ScreenRect row{130.0f + float(i % 3) * 280.0f, 440.0f + float(i / 3) * 102.0f, 260, 90};
            r.FillRoundedRect(row, 22, Color(1.0f, 0.8f, 0.2f, 0.9f));
            // Only the middle column has text, LEVEL 1 at i = 1 up to LEVEL 10 at i = 28.
            if (i % 3 == 1) {
                text->DrawInRect("LEVEL " + std::to_string(i / 3 + 1), style, row);
            }
        }
        r.EndFrame();
    }
};

// One window serves the benchmarks that draw with the engine; it opens at the first call and lives
// until the process ends. A null result means the benchmark is already marked as skipped, so the
// caller must return without entering its loop.
Scene* TheScene(benchmark::State& state) {
    static std::unique_ptr<Scene> scene;
    static bool tried = false;
    if (!tried) {
        // Set before the attempt, so a window that fails to open is tried, and reported on stderr,
        // just once.
        tried = true;
        try {
            scene = std::make_unique<Scene>();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "no window: %s\n", e.what());
        }
    }
    if (!scene) state.SkipWithError("no display");
    return scene.get();
}

void BM_BusyFrame(benchmark::State& state) {
    Scene* scene = TheScene(state);
    if (!scene) return;
    scene->DrawFrame(0);  // rasterise sprites and text once
    int frame = 0;
    for (auto _ : state)
        scene->DrawFrame(++frame);
    // The label names the drawing backend, to be compared with the one BM_ClearPresentOnly shows.
    state.SetLabel(scene->window->GetRenderer().BackendName());
}

// Blocks of clear-and-present frames and of busy frames in turns on the game's window. Its
// BeginFrame and EndFrame are SDL's clear and present with nothing else that costs. The first
// frame of each block is left out: it may still pay for the block before.
void BM_BusyAgainstClear(benchmark::State& state) {
    Scene* scene = TheScene(state);
    if (!scene) return;
    // An iteration is 32 frames and yields 15 samples of each kind. The time in the library's own
    // table is therefore that of a whole pair of blocks; the figures per frame are in the
    // counters.
    constexpr int kBlock = 16;
    using Clock = std::chrono::steady_clock;
    Renderer& r = scene->window->GetRenderer();
    // An untimed frame first, so that the first busy block doesn't include preparing sprites and
    // text.
    scene->DrawFrame(0);
    std::vector<double> clearUs, busyUs;
    int frame = 0;
    auto timeUs = [](Clock::time_point since) {
        return std::chrono::duration<double, std::micro>(Clock::now() - since).count();
    };
    for (auto _ : state) {
        for (int i = 0; i < kBlock; ++i) {
            const auto start = Clock::now();
            r.BeginFrame(Color(0.4f, 0.7f, 1.0f));
            r.EndFrame();
            if (i > 0) clearUs.push_back(timeUs(start));
        }
        for (int i = 0; i < kBlock; ++i) {
            const auto start = Clock::now();
            scene->DrawFrame(++frame);
            if (i > 0) busyUs.push_back(timeUs(start));
        }
    }
    // A median keeps a few stalled frames from shifting the result, as they would a mean.
    const double clear = bench::Median(clearUs), busy = bench::Median(busyUs);
    state.counters["clear_us"] = clear;
    state.counters["busy_us"] = busy;
    state.counters["ratio"] = clear > 0.0 ? busy / clear : 0.0;
}

// The same busy picture as game objects: a camera, a 200-vertex ground, 50 sprites and a
// panel of 30 UI elements with 10 texts, drawn by RenderWorld and RenderUI as the game does.
struct ObjectScene {
    World world;
    explicit ObjectScene(Scene& scene) {
        world.screen() = {kWidth, kHeight};
        // The caches belong to the window's scene; the world only borrows them.
        world.services().Set(
            std::shared_ptr<SpriteCache>(scene.sprites.get(), [](SpriteCache*) {}));
        // The empty deleters leave ownership with the Scene, which must outlive this world.
        // BM_BusySceneFrame meets that: its ObjectScene is a local, the Scene a static.
        world.services().Set(std::shared_ptr<TextRenderer>(scene.text.get(), [](TextRenderer*) {}));
        GameObject& cam = world.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        // The ground below is scaled by 120 px to a unit, which makes the 1920 px of height 16
        // units, twice this size.
        cam.AddComponent<Camera>().orthographicSize = 8.0f;
        auto& ground = world.CreateObject("Ground").AddComponent<ShapeRenderer>();
        // Moves the origin from the top left corner to the centre and turns y upwards: pixel
        // (1080, 1300) becomes (540 / 120, -340 / 120), about (4.5, -2.83).
        for (Vec2 p : GroundPolygon())
            ground.points.push_back(
                {(p.x - kWidth / 2.0f) / 120.0f, (kHeight / 2.0f - p.y) / 120.0f});
        ground.color = Color(0.55f, 0.38f, 0.2f);
        ground.colorBottom = Color(0.4f, 0.26f, 0.14f);
        ground.outlineColor = Color(0.3f, 0.75f, 0.3f);
        ground.outlineWidth = 0.1f;
        fs::path folder;
        // Only the names are used here; the borrowed cache already got its folder when the Scene
        // was made.
        std::vector<std::string> names = SpriteNames(folder);
        for (int i = 0; i < 50; ++i) {
            GameObject& o = world.CreateObject("Sprite");
            // Ten columns and five rows around the centre: sprite 37 is at x = 7 - 4.5 = 2.5 and y
            // = 3 * 1.5 - 2 = 2.5.
            o.transform().SetLocalPosition({float(i % 10) - 4.5f, float(i / 10) * 1.5f - 2.0f, 0});
            o.transform().SetLocalRotation(float(i * 17 % 360));
            auto& sprite = o.AddComponent<SpriteRenderer>();
            sprite.sprite = names[std::size_t(i) % names.size()];
            sprite.size = {0.8f, 0.8f};
        }
        GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& panel = world.CreateObject("Panel", &canvas);
        panel.AddComponent<RectTransform>().sizeDelta = {620, 760};
        auto& back = panel.AddComponent<Image>();
        back.color = Color(0, 0, 0, 0.55f);
        back.cornerRadius = 30;
        // The panel itself is the thirtieth element. Of these 29, the ten with i % 3 == 1 are
        // texts, the last at i = 28, and the other 19 are images.
        for (int i = 0; i < 29; ++i) {
            GameObject& row = world.CreateObject("Row", &panel);
            auto& rect = row.AddComponent<RectTransform>();
            rect.sizeDelta = {180, 60};
            rect.anchoredPosition = {float(i % 3 - 1) * 200.0f, 330.0f - float(i / 3) * 72.0f};
            if (i % 3 == 1) {
                auto& t = row.AddComponent<Text>();
                t.text = "LEVEL " + std::to_string(i / 3 + 1);
                t.font = FontFace::Title;
                t.fontSize = 40;
            } else {
                auto& img = row.AddComponent<Image>();
                img.color = Color(1.0f, 0.8f, 0.2f, 0.9f);
                img.cornerRadius = 16;
            }
        }
    }
};

void BM_BusySceneFrame(benchmark::State& state) {
    Scene* scene = TheScene(state);
    if (!scene) return;
    // Built before the loop, and the world is never stepped, so the timing covers drawing alone.
    ObjectScene objects(*scene);
    Renderer& r = scene->window->GetRenderer();
    for (auto _ : state) {
        r.BeginFrame(Color(0.4f, 0.7f, 1.0f));
        // The world is drawn before the UI so that the panel lies over the sprites.
        RenderWorld(objects.world, r, scene->sprites.get());
        RenderUI(objects.world, r);
        r.EndFrame();
    }
}

// The floor: SDL alone clearing and presenting a window of the same size.
void BM_ClearPresentOnly(benchmark::State& state) {
    // SDL counts the starts of a subsystem, so the matching SDL_QuitSubSystem at the end gives
    // back only this one.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display");
        return;
    }
    SDL_Window* w = SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     kWidth, kHeight, SDL_WINDOW_ALLOW_HIGHDPI);
    // Vertical sync is not asked for, since waiting for the display's refresh would hide the cost
    // being measured.
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (w && !r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (r) {
        for (auto _ : state) {
            SDL_SetRenderDrawColor(r, 100, 180, 255, 255);
            SDL_RenderClear(r);
            SDL_RenderPresent(r);
        }
        // Zeroed first, so the name stays null if the query fails and the label is then left
        // empty.
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(r, &info);
        state.SetLabel(info.name ? info.name : "");
        SDL_DestroyRenderer(r);
    } else {
        state.SkipWithError("no renderer");
    }
    if (w) SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void BM_TriangulateGround200(benchmark::State& state) {
    std::vector<Vec2> ground = GroundPolygon();
    // Declared outside the loop so that the iterations can reuse its storage.
    std::vector<std::uint32_t> out;
    for (auto _ : state) {
        Triangulate(ground, out);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_StrokeGround200(benchmark::State& state) {
    std::vector<Vec2> ground = GroundPolygon();
    TriangleMesh mesh;
    for (auto _ : state) {
        // The same width as the stroke in DrawFrame, but over all 200 points, and the mesh is only
        // built, not drawn.
        BuildStroke(ground, 10.0f, true, LineJoin::Round, LineCap::Butt, mesh);
        benchmark::DoNotOptimize(mesh.points.data());
    }
}

// Benchmarks run in the order of registration by default, so this one measures before the game's
// window opens. MinTime becomes part of the reported name, and Finalize looks for exactly
// "/min_time:2.000": change a time here and its ratio line silently disappears unless the text
// there changes too.
BENCHMARK(BM_ClearPresentOnly)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_BusySceneFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_BusyAgainstClear)->Unit(benchmark::kMillisecond)->MinTime(4.0);
BENCHMARK(BM_TriangulateGround200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrokeGround200)->Unit(benchmark::kMicrosecond);

// Prints the busy frames against the floor after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Skipped benchmarks and aggregates such as mean or median are left out; only measured
            // runs count.
            if (!run.error_occurred && run.iterations > 0 && run.run_type == Run::RT_Iteration) {
                // Only BM_BusyAgainstClear sets this counter, so its presence picks out that
                // benchmark without comparing names.
                auto ratio = run.counters.find("ratio");
                if (ratio != run.counters.end()) {
                    interleaved_.push_back({run.counters.at("busy_us").value,
                                            run.counters.at("clear_us").value,
                                            ratio->second.value});
                }
                // The time comes in the benchmark's own unit and is turned into microseconds: 2 ms
                // gives 2 * 1e6 / 1e3 = 2000. Real time also covers waiting inside present, which
                // CPU time would miss. A name reported again replaces its earlier figure.
                perFrameUs_[run.benchmark_name()] = run.GetAdjustedRealTime() * 1e6 /
                                                    benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto busy = perFrameUs_.find("BM_BusyFrame/min_time:2.000");
        auto floor = perFrameUs_.find("BM_ClearPresentOnly/min_time:2.000");
        // Either entry is missing when a filter left the benchmark out or it was skipped; then no
        // ratio is printed.
        if (busy != perFrameUs_.end() && floor != perFrameUs_.end() && floor->second > 0) {
            std::printf("busy frame %.1f us, clear+present %.1f us, ratio %.2f\n", busy->second,
                        floor->second, busy->second / floor->second);
        }
        auto objects = perFrameUs_.find("BM_BusySceneFrame/min_time:2.000");
        if (objects != perFrameUs_.end() && floor != perFrameUs_.end() && floor->second > 0) {
            std::printf("busy scene of objects %.1f us, ratio %.2f\n", objects->second,
                        objects->second / floor->second);
        }
        for (const Interleaved& i : interleaved_) {
            std::printf(
                "in turns on one window: busy frame %.1f us, clear+present %.1f us, "
                "ratio %.2f\n",
                i.busyUs, i.clearUs, i.ratio);
        }
    }

  private:
    struct Interleaved {
        double busyUs, clearUs, ratio;
    };
    // One entry for each run, so repetitions print a line each.
    std::vector<Interleaved> interleaved_;
    std::map<std::string, double> perFrameUs_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    // The reporter passed here takes the place of the default console one, which it extends, so
    // the usual table still appears.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
