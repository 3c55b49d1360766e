// The UI and the animators at the size of a busy menu: 12 panels of 25 elements each under
// one canvas, a hit query at a point most of them cover, one UI picture into the software
// renderer, and a frame of 200 animators.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/RegisterAnim.h"
#include "engine/content/SceneFiles.h"
#include "engine/core/World.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/RegisterUi.h"
#include "engine/ui/UIRaycast.h"
#include "engine/ui/UIRender.h"
#include "engine/ui/UITree.h"

namespace {

using namespace engine;

// Lays the elements of each panel on a grid of five columns, 40 units apart, while each is 120 by
// 60, so neighbours overlap. Element 7 lands at (2 * 40 - 80, 1 * 40 - 80) = (0, -40). With 25
// elements the offsets run from -80 to 80 on both axes; more elements only add rows, which shifts
// the grid off centre.
Json BusyCanvas(int panels, int elements) {
    Json kids = Json::array();
    for (int p = 0; p < panels; ++p) {
        Json items = Json::array();
        for (int e = 0; e < elements; ++e) {
            // Every third element is rotated and every second one takes raycasts: of 25, that is 9
            // rotated and 13 targets, or 156 targets over 12 panels.
            items.push_back(
                {{"name", "E" + std::to_string(e)},
                 {"rotation", e % 3 == 0 ? 5.0 : 0.0},
                 {"components",
                  Json::array({{{"type", "RectTransform"},
                                {"anchoredPosition", {(e % 5) * 40 - 80, (e / 5) * 40 - 80}},
                                {"sizeDelta", {120, 60}}},
                               {{"type", "Image"},
                                {"cornerRadius", 12},
                                {"raycastTarget", e % 2 == 0}}})}});
        }
        kids.push_back({{"name", "Panel" + std::to_string(p)},
                        {"components", Json::array({{{"type", "RectTransform"}, {"stretch", true}},
                                                    {{"type", "CanvasGroup"}, {"alpha", 0.9}}})},
                        {"children", items}});
    }
    return {{"objects", Json::array({{{"name", "Canvas"},
                                      {"components", Json::array({{{"type", "Canvas"}}})},
                                      {"children", kids}}})}};
}

// The component types are registered before the load, because the scene names them by string. The
// loader must be set before LoadSceneNow, which gets its objects through it.
std::unique_ptr<World> MakeWorld(const Json& scene) {
    RegisterUiComponents();
    RegisterAnimComponents();
    auto world = std::make_unique<World>();
    world->screen() = {1080, 1920};
    AnimatorSystem::Install(*world);
    // The scene is captured by value: callers pass a temporary, and the loader stays with the
    // world after that temporary is gone. It builds the same scene whatever name is asked for.
    world->SetSceneLoader([scene](World& w, const std::string& name) {
        SceneFiles(DefaultContentRoot()).BuildSceneJson(w, scene, name);
    });
    world->LoadSceneNow("bench");
    return world;
}

void BM_RaycastAll(benchmark::State& state) {
    auto world = MakeWorld(BusyCanvas(12, 25));
    std::size_t hits = 0;
    for (auto _ : state) {
        // (540, 960) is the middle of the 1080 by 1920 screen set in MakeWorld.
        auto list = RaycastAll(*world, {540, 960});
        hits = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    // The count is that of the last iteration; the world is never stepped between queries.
    state.counters["hits"] = double(hits);
}
BENCHMARK(BM_RaycastAll);

// The layout walk alone, to tell it apart from the pixels.
void BM_LayoutWalk(benchmark::State& state) {
    auto world = MakeWorld(BusyCanvas(12, 25));
    for (auto _ : state) {
        float sum = 0.0f;
        // The sum gives the walk a result to keep, so the visits cannot be optimized away.
        ForEachUINode(*world, [&](const UINode& n) { sum += n.frame.toScreen.tx; });
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_LayoutWalk);

void BM_RenderUI(benchmark::State& state) {
    auto world = MakeWorld(BusyCanvas(12, 25));
    // The target has the same size as the world's screen.
    auto renderer = Renderer::CreateOffscreen(1080, 1920);
    for (auto _ : state) {
        renderer->BeginFrame(Color::Black());
        RenderUI(*world, *renderer, nullptr, nullptr);
    }
}
BENCHMARK(BM_RenderUI)->Unit(benchmark::kMillisecond);

void BM_AnimatorFrame(benchmark::State& state) {
    Json objects = Json::array();
    for (int i = 0; i < 200; ++i) {
        // The scale returns to 1 at the end of the clip, but the alpha climbs from 0.5 to 1 and
        // starts over with each loop.
        objects.push_back(
            {{"name", "A" + std::to_string(i)},
             {"components",
              Json::array({{{"type", "Image"}},
                           {{"type", "Animator"},
                            {"updateMode", "realtime"},
                            {"controller", Json::parse(R"({"states": [{"name": "Pulse", "clip": {
                               "duration": 1, "loop": true, "tracks": [
                               {"property": "localScale.xy", "curve": "smooth", "keys": [[0, 1], [0.5, 1.1], [1, 1]]},
                               {"property": "color.a", "keys": [[0, 0.5], [1, 1]]}],
                               "events": [{"time": 0.5, "method": "Nothing"}]}}]})")}}})}});
    }
    auto world = MakeWorld({{"objects", objects}});
    for (auto _ : state) {
        // A fixed step moves the clips by the same game time in each iteration, however long that
        // iteration really takes.
        world->Step(Time::kHeadlessFrameStep);
        world->EndFrame();
    }
}
BENCHMARK(BM_AnimatorFrame);

}  // namespace

BENCHMARK_MAIN();
