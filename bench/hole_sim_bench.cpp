// Headless speed of a real hole: how many seconds of play one second of the machine simulates,
// with the ball in the air or rolling (the frames a shot search spends its time on), against
// raw Box2D doing the same ball on the same ground with the same fixed steps.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Runtime.h"
#include "engine/content/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/input/InputScript.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/support/TempFolder.h"
#include "game/play/Ball.h"
#include "game/play/HoleAndLimits.h"

namespace {

namespace fs = std::filesystem;
using engine::InputScript;
using engine::Vec2;

constexpr double kDt = engine::Time::kHeadlessFrameStep;
constexpr const char* kScene = "Nivel1.2";

// A registered bool of a behaviour, read as reports read it; the field is looked up once.
class Flag {
  public:
    Flag() = default;
    Flag(const engine::Component* owner, const char* type, const char* field) : owner_(owner) {
        const engine::TypeInfo* info = engine::Registry::Instance().Find(type);
        field_ = info ? info->FindField(field) : nullptr;
        if (!field_ || !field_->write) throw std::runtime_error(std::string("no field ") + field);
    }
    bool operator()() const { return owner_ && field_->write(*owner_).get<bool>(); }

  private:
    const engine::Component* owner_ = nullptr;
    const engine::FieldInfo* field_ = nullptr;
};

// What the raw world copies from the game: the ball as it leaves the tee and the ground.
struct HoleShape {
    std::vector<Vec2> ground;
    bool groundLoop = false;
    float groundFriction = 0, groundBounciness = 0;
    Vec2 ballPosition, ballVelocity;
    float ballAngularVelocity = 0;  // degrees/s
    float radius = 0, friction = 0, bounciness = 0, sensorRadius = 0;
    float mass = 1, angularDamping = 0;
    bool bullet = false;
};

// A game of the hole with the shot `angle` degrees at full strength released and hit: the
// ball has just left the tee. What the frames read is resolved here, once.
class Shot {
  public:
    Shot(const fs::path& data, float angle) {
        app::CommandLine cl;
        cl.headless = true;
        cl.dataDir = data;
        runtime_ = std::make_unique<app::Runtime>(cl);
        runtime_->Start(kScene);
        engine::World& world = runtime_->world();
        ball_ = world.FindObjectOfType<game::Ball>();
        camera_ = engine::Camera::Main(world);
        if (!ball_ || !camera_) throw std::runtime_error("no ball or camera");
        const auto* hole = world.FindObjectOfType<game::HoyoColliderController>();
        holed_ = Flag(hole, "HoyoColliderController", "hoyoHecho");
        shotMade_ = Flag(ball_, "Ball", "tiroRealizado");
        checkingRest_ = Flag(ball_, "Ball", "comprobandoBolaParada");
        paused_ = Flag(ball_, "Ball", "pausado");
        grounded_ = Flag(ball_, "Ball", "grounded");
        while (!Ready()) {
            if (world.time().realTime > 20.0) throw std::runtime_error("never ready");
            runtime_->Frame(kDt);
        }
        // Pull far past the limit, away from the flight, starting under the screen's centre.
        const float a = angle * engine::kDegToRad;
        const Vec2 drag = Vec2{-std::cos(a), -std::sin(a)} * 4.0f;
        const Vec2 start = camera_->transform().position().xy();
        Pointer(InputScript::Action::Down, start);
        Pointer(InputScript::Action::Move, start + drag);
        Pointer(InputScript::Action::Up, start + drag);
        // The swing comes first; the timing starts once the club has sent the ball off.
        body_ = ball_->gameObject().GetComponent<engine::Rigidbody2D>();
        if (!body_) throw std::runtime_error("no ball body");
        while ((!shotMade_() || body_->velocity().Length() < 0.5f) && world.time().realTime < 30.0)
            runtime_->Frame(kDt);
    }

    // The shot is played out: the ball holed, or ready for the next shot (or the hole left).
    bool Over() const {
        if (runtime_->world().activeSceneName() != kScene) return true;
        return holed_() || (!shotMade_() && !checkingRest_());
    }
    void Frame() { runtime_->Frame(kDt); }

    HoleShape Shape() const {
        HoleShape h;
        engine::World& world = runtime_->world();
        engine::GameObject* ground = world.Find("Suelo");
        auto* chain = ground ? ground->GetComponent<engine::ChainCollider2D>() : nullptr;
        if (!chain) throw std::runtime_error("no ground chain");
        const engine::Affine2 m = ground->transform().LocalToWorld();
        for (Vec2 p : chain->points)
            h.ground.push_back(m.Apply(p + chain->offset));
        h.groundLoop = chain->loop;
        h.groundFriction = chain->friction;
        h.groundBounciness = chain->bounciness;
        const engine::GameObject& ball = ball_->gameObject();
        const engine::Rigidbody2D* body = body_;
        auto* circle = ball.GetComponent<engine::CircleCollider2D>();
        if (!circle) throw std::runtime_error("no ball collider");
        h.ballPosition = ball.transform().position().xy();
        h.ballVelocity = body->velocity();
        h.ballAngularVelocity = body->angularVelocity();
        h.radius = circle->radius;
        h.friction = circle->friction;
        h.bounciness = circle->bounciness;
        h.mass = body->mass;
        h.angularDamping = body->angularDamping;
        h.bullet = body->isBullet;
        for (engine::GameObject* child : ball.children()) {
            if (auto* sensor = child->GetComponent<engine::CircleCollider2D>();
                sensor && sensor->isTrigger)
                h.sensorRadius = sensor->radius;
        }
        return h;
    }

  private:
    bool Ready() const { return !paused_() && grounded_() && !shotMade_(); }
    void Pointer(InputScript::Action action, Vec2 world) {
        events_.push_back({runtime_->world().time().realTime + kDt / 2, action,
                           camera_->WorldToScreenPoint(world)});
        runtime_->SetInputScript(InputScript(events_));
        runtime_->Frame(kDt);
    }

    std::unique_ptr<app::Runtime> runtime_;
    std::vector<InputScript::Event> events_;
    game::Ball* ball_ = nullptr;
    engine::Rigidbody2D* body_ = nullptr;
    engine::Camera* camera_ = nullptr;
    Flag holed_, shotMade_, checkingRest_, paused_, grounded_;
};

// The anchor: a bare b2World with the game's ball and two-sided ground chain, stepped as the
// engine steps (0.02 s of game time with its iterations, as many as a 1/60 s frame holds).
class RawHole {
  public:
    explicit RawHole(const HoleShape& h) : shape_(h), world_({0.0f, -9.81f}) {
        const b2BodyDef groundDef;
        b2Body* ground = world_.CreateBody(&groundDef);
        std::vector<b2Vec2> v;
        for (Vec2 p : h.ground)
            v.push_back({p.x, p.y});
        AddChain(*ground, v);
        for (const b2Vec2& p : v)
            floor_ = std::min(floor_, p.y - 1.0f);
        std::reverse(v.begin(), v.end());
        AddChain(*ground, v);

        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.bullet = h.bullet;
        bd.angularDamping = h.angularDamping;
        ball_ = world_.CreateBody(&bd);
        b2CircleShape circle;
        circle.m_radius = h.radius;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.friction = h.friction;
        fd.restitution = h.bounciness;
        ball_->CreateFixture(&fd);
        if (h.sensorRadius > 0) {
            b2CircleShape probe;
            probe.m_radius = h.sensorRadius;
            b2FixtureDef sd;
            sd.shape = &probe;
            sd.isSensor = true;
            sd.density = 0;
            ball_->CreateFixture(&sd);
        }
        b2MassData mass;
        ball_->GetMassData(&mass);
        mass.I *= h.mass / std::max(mass.mass, 1e-6f);
        mass.mass = h.mass;
        ball_->SetMassData(&mass);
        Restart();
    }

    void Restart() {
        ball_->SetTransform({shape_.ballPosition.x, shape_.ballPosition.y}, 0.0f);
        ball_->SetLinearVelocity({shape_.ballVelocity.x, shape_.ballVelocity.y});
        ball_->SetAngularVelocity(shape_.ballAngularVelocity * engine::kDegToRad);
        ball_->SetAwake(true);
        accumulator_ = 0.0;
    }
    void Frame() {
        accumulator_ += kDt;
        while (accumulator_ + 1e-7 >= engine::Time::kFixedDeltaTime) {
            accumulator_ -= engine::Time::kFixedDeltaTime;
            world_.Step(static_cast<float>(engine::Time::kFixedDeltaTime),
                        engine::PhysicsWorld::kVelocityIterations,
                        engine::PhysicsWorld::kPositionIterations);
        }
        // A ball that leaves the course tees off again, as the game's limits send it back,
        // so the anchor never coasts through empty frames of a free fall.
        if (ball_->GetPosition().y < floor_) Restart();
    }
    float Height() const { return ball_->GetPosition().y; }

  private:
    void AddChain(b2Body& ground, const std::vector<b2Vec2>& v) {
        b2ChainShape chain;
        const int n = static_cast<int>(v.size());
        if (shape_.groundLoop) {
            chain.CreateLoop(v.data(), n);
        } else {
            chain.CreateChain(v.data(), n, v[1], v[n - 2]);
        }
        b2FixtureDef fd;
        fd.shape = &chain;
        fd.friction = shape_.groundFriction;
        fd.restitution = shape_.groundBounciness;
        ground.CreateFixture(&fd);
    }

    HoleShape shape_;
    b2World world_;
    b2Body* ball_ = nullptr;
    float floor_ = 0.0f;
    double accumulator_ = 0.0;
};

// How many frames the game's shot takes to play out, and the ball as it leaves the tee.
struct PlayedShot {
    HoleShape shape;
    int frames = 0;
};

const PlayedShot& Played(float angle) {
    static std::map<float, PlayedShot> played;
    auto it = played.find(angle);
    if (it != played.end()) return it->second;
    testing_support::TempFolder data;
    Shot shot(data.Path(), angle);
    PlayedShot p{shot.Shape(), 0};
    while (!shot.Over() && p.frames < 60 * 30) {
        shot.Frame();
        ++p.frames;
    }
    return played.emplace(angle, p).first->second;
}

// One frame of 1/60 s of the water hole while a full-strength shot flies over the pond and rolls
// out; a new game takes the shot again, outside the timing, whenever one is played out.
// "realtime" is the simulated seconds per second of the machine.
void BM_WaterHoleShotInPlay(benchmark::State& state) {
    testing_support::TempFolder data;
    const float angle = static_cast<float>(state.range(0));
    auto shot = std::make_unique<Shot>(data.Path(), angle);
    std::int64_t shots = 1;
    for (auto _ : state) {
        shot->Frame();
        if (shot->Over()) {
            state.PauseTiming();
            shot.reset();
            shot = std::make_unique<Shot>(data.Path(), angle);
            ++shots;
            state.ResumeTiming();
        }
    }
    state.counters["realtime"] = benchmark::Counter(static_cast<double>(state.iterations()) * kDt,
                                                    benchmark::Counter::kIsRate);
    state.counters["shots"] = static_cast<double>(shots);
}
BENCHMARK(BM_WaterHoleShotInPlay)->Arg(45)->Arg(60)->Unit(benchmark::kMicrosecond);

// The same frames in raw Box2D: the ball leaves the tee as the game's did and flies for as many
// frames as the game's shot took, then starts again.
void BM_RawBox2DShotInPlay(benchmark::State& state) {
    const PlayedShot& played = Played(static_cast<float>(state.range(0)));
    RawHole hole(played.shape);
    int frame = 0;
    for (auto _ : state) {
        hole.Frame();
        if (++frame >= played.frames) {
            hole.Restart();
            frame = 0;
        }
    }
    benchmark::DoNotOptimize(hole.Height());
    state.counters["frames/shot"] = played.frames;
}
BENCHMARK(BM_RawBox2DShotInPlay)->Arg(45)->Arg(60)->Unit(benchmark::kMicrosecond);

// What one candidate of a shot search costs without the fork: the game built, the hole loaded,
// the ball released and one full-strength shot played out.
void BM_WaterHoleFromStartToShotPlayed(benchmark::State& state) {
    testing_support::TempFolder data;
    double simulated = 0.0;
    for (auto _ : state) {
        Shot shot(data.Path(), 60.0f);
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

// Prints each angle's game frame against its raw Box2D frame after the usual table. Both run
// on one thread, so their CPU times compare even when a busy machine stretches the wall clock.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (!run.error_occurred && run.iterations > 0 && run.run_type == Run::RT_Iteration &&
                run.repetition_index <= 0) {
                perFrame_[run.benchmark_name()] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* angle : {"45", "60"}) {
            auto game = perFrame_.find(std::string("BM_WaterHoleShotInPlay/") + angle);
            auto raw = perFrame_.find(std::string("BM_RawBox2DShotInPlay/") + angle);
            if (game == perFrame_.end() || raw == perFrame_.end() || raw->second <= 0) continue;
            std::printf("shot at %s degrees: game frame %.2f us, raw Box2D %.2f us, ratio %.2f\n",
                        angle, game->second, raw->second, game->second / raw->second);
        }
    }

  private:
    std::map<std::string, double> perFrame_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
