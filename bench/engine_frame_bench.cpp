// Speed of the engine's frame and of loading scene files.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/content/Registry.h"
#include "engine/content/SceneFiles.h"
#include "engine/core/Behaviour.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

// A behaviour with a little per-frame work, as most of the game's have.
class Spinner : public Behaviour {
  public:
    const char* TypeName() const override { return "Spinner"; }
    float speed = 30.0f;
    void Update() override {
        // Multiplying by deltaTime makes speed a rate per second: a 1/60 s frame turns the object
        // by 30 / 60 = 0.5.
        transform().SetLocalRotation(transform().localRotation() + speed * time().deltaTime);
    }
};

void BuildFrameScene(World& world) {
    PhysicsSystem::Install(world);
    GameObject& ground = world.CreateObject("Ground");
    auto& chain = ground.AddComponent<ChainCollider2D>();
    // 41 points one unit apart from x = -20 to 20, with heights that stay within 0.3 of zero.
    for (int i = 0; i <= 40; ++i)
        chain.points.push_back({-20.0f + i, std::sin(i * 0.7f) * 0.3f});
    // Rebuild comes after the last change to the points, as it does for each circle's radius and
    // bounciness below.
    chain.Rebuild();
    for (int i = 0; i < 200; ++i) {
        GameObject& o = world.CreateObject("Thing");
        // Rows of 20, one unit apart. i / 20 is an integer division, so object 45 sits at x = 5 -
        // 10 = -5 and y = 2 + 2 = 4.
        o.transform().SetLocalPosition({static_cast<float>(i % 20) - 10.0f, 2.0f + i / 20, 0});
        o.AddComponent<Spinner>();
        // Only the lowest row, at y = 2, gets bodies. Circles of radius 0.2 at a spacing of 1
        // start 0.6 apart, so none overlap.
        if (i < 20) {
            auto& rb = o.AddComponent<Rigidbody2D>();
            rb.isBullet = true;
            auto& c = o.AddComponent<CircleCollider2D>();
            c.radius = 0.2f;
            c.bounciness = 0.6f;
            c.Rebuild();
            rb.SetVelocity({3.0f, 4.0f});
        }
    }
}

// One frame of 1/60 s: 200 objects with a behaviour, 20 of them moving bodies.
void BM_Frame200Objects20Bodies(benchmark::State& state) {
    World world;
    BuildFrameScene(world);
    for (auto _ : state) {
        world.Step(Time::kHeadlessFrameStep);
        world.EndFrame();
        // Keep the bodies moving so the physics is never idle.
        if (world.time().frameCount % 120 == 0) {
            // The search and the new velocities are inside the timed loop, but come once in 120
            // frames, so the mean carries 1/120 of their cost.
            for (Rigidbody2D* rb : world.FindObjectsOfType<Rigidbody2D>())
                rb->SetVelocity({3.0f, 6.0f});
        }
    }
}
BENCHMARK(BM_Frame200Objects20Bodies)->Unit(benchmark::kMicrosecond);

// 50 groups of one parent and 9 children make the 500 objects; the 450 children carry the
// colliders.
Json FiveHundredObjects() {
    Json objects = Json::array();
    for (int i = 0; i < 50; ++i) {
        Json parent = {{"name", "Group" + std::to_string(i)},
                       {"position", {i * 1.0, 0.0, 0.0}},
                       {"children", Json::array()}};
        for (int k = 0; k < 9; ++k) {
            parent["children"].push_back(
                {{"name", "Item" + std::to_string(k)},
                 {"position", {0.0, k * 0.5, 0.0}},
                 {"components",
                  {{{"type", "BoxCollider2D"}, {"size", {0.5, 0.5}}, {"isTrigger", true}}}}});
        }
        objects.push_back(parent);
    }
    return {{"objects", objects}};
}

// Parsing and building a scene file of 500 objects (each a collider), then releasing it.
void BM_LoadScene500Objects(benchmark::State& state) {
    // The library may call this function several times while it settles the iteration count; the
    // static makes the registration run once for the process.
    static bool registered = [] {
        RegisterPhysicsComponents();
        return true;
    }();
    (void)registered;
    const std::string text = FiveHundredObjects().dump();
    SceneFiles files(".");
    for (auto _ : state) {
        // The world is local to the loop body, so its destruction counts in each iteration, and so
        // do its creation and the physics install.
        World world;
        PhysicsSystem::Install(world);
        // The loader ignores the scene name it is given and parses the same text each time. It
        // holds text and files by reference; both are declared before the world and outlive it.
        world.SetSceneLoader([&](World& w, const std::string&) {
            files.BuildSceneJson(w, Json::parse(text), "bench.json");
        });
        world.LoadSceneNow("bench");
        benchmark::DoNotOptimize(world.objects().size());
    }
}
BENCHMARK(BM_LoadScene500Objects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
