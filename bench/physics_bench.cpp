// Cost of one fixed physics step with a course's worth of moving balls on chain ground.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;
constexpr int kBalls = 20;

struct Course {
    PhysicsWorld world;
    std::vector<BodyId> balls;
    int kicks = 0;

    Course(bool twoSided, bool probes) {
        // Rolling hills between two walls, a vertex every 0.2 units.
        ChainGeometry ground;
        ground.vertices.push_back({-20.0f, 10.0f});
        for (float x = -20.0f; x <= 20.0f + 1e-3f; x += 0.2f) {
            ground.vertices.push_back({x, 0.5f * std::sin(0.5f * x)});
        }
        ground.vertices.push_back({20.0f, 10.0f});
        ground.oneSided = !twoSided;
        // One-sided ground is solid on the right of travel: run it right to left.
        if (!twoSided) std::reverse(ground.vertices.begin(), ground.vertices.end());
        world.AddChain(world.CreateBody({}), ground);

        for (int i = 0; i < kBalls; ++i) {
            BodyDef bd;
            bd.type = BodyType::Dynamic;
            bd.bullet = true;
            bd.mass = 1.0f;
            bd.rollingResistance = 1.0f;
            bd.position = {-18.0f + 1.8f * i, 3.0f + 0.3f * (i % 4)};
            BodyId ball = world.CreateBody(bd);
            ShapeDef sd;
            sd.bounciness = 0.4f;
            world.AddCircle(ball, {0.25f, {}}, sd);
            if (probes) {
                ShapeDef probe;
                probe.isSensor = true;
                world.AddCircle(ball, {0.3f, {}}, probe);
            }
            balls.push_back(ball);
        }
    }

    // Keeps every ball moving: a slow ball gets a shot, as a player would give it.
    void KickSlowBalls() {
        for (std::size_t i = 0; i < balls.size(); ++i) {
            if (world.GetLinearVelocity(balls[i]).Length() < 0.5f) {
                float dir = (kicks++ % 2 == 0) ? 1.0f : -1.0f;
                world.ApplyLinearImpulse(balls[i], {dir * (4.0f + i % 5), 3.0f + i % 3});
            }
        }
    }
};

void BM_StepTwentyBalls(benchmark::State& state) {
    Course course(state.range(0) != 0, state.range(1) != 0);
    for (int i = 0; i < 100; ++i)
        course.world.Step(kStep);  // let them land first
    std::size_t events = 0;
    for (auto _ : state) {
        course.KickSlowBalls();
        course.world.Step(kStep);
        events += course.world.Events().size();
        benchmark::DoNotOptimize(course.world.Events().data());
    }
    state.counters["events/step"] =
        benchmark::Counter(static_cast<double>(events) / static_cast<double>(state.iterations()));
    state.counters["kicks"] = course.kicks;
}

BENCHMARK(BM_StepTwentyBalls)
    ->ArgNames({"twoSided", "probes"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
