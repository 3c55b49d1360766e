// Headless speed of a real hole: how many seconds of play one second of the machine simulates,
// with the ball in the air or rolling (the frames a shot search spends its time on), against
// raw Box2D doing the same physics with the same fixed steps.
//
// The game side is a whole headless frame of Nivel1.2 (the water hole): the engine's physics
// world (the ball with its ground probe, the two-sided ground chain, the cup, pond and limit
// sensors, the bird with its large trigger, standing and then flying off), transforms kept in
// step with the bodies, contact and trigger events, rolling resistance, and every behaviour of
// the hole: the ball, the camera fit and follow camera, animators (the golfer, the bird),
// the moving clouds, the fps counter, the HUD.
// The raw side is a bare b2World with the same bodies and fixtures copied from the game's
// physics world as the shot starts, stepped the same steps, and nothing else.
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
#include "engine/physics/PhysicsSystem.h"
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

// The game's physics world as the solver holds it when the ball leaves the tee: every enabled
// body with its enabled shapes, each in its body's frame.
struct RawShape {
    engine::ShapeKind kind = engine::ShapeKind::Circle;
    std::vector<Vec2> points;  // a polygon's corners or a chain's points
    bool closed = true, twoSided = false;
    Vec2 center;
    float radius = 0;
    bool sensor = false;
    float friction = 0, bounciness = 0;
};
struct RawBody {
    engine::BodyType type = engine::BodyType::Static;
    Vec2 position, velocity, center;
    float angle = 0, angularVelocity = 0;  // degrees, degrees/s
    float linearDamping = 0, angularDamping = 0, gravityScale = 1, mass = 0, inertia = 0;
    bool fixedRotation = false, bullet = false, awake = true;
    std::vector<RawShape> shapes;
};
struct Motion {
    Vec2 position, velocity;
    float angularVelocity = 0;  // degrees/s
};
struct HoleShape {
    Vec2 gravity;
    std::vector<RawBody> bodies;
    std::size_t ball = 0;  // which of the bodies is the ball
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
    std::int64_t FixedSteps() const { return runtime_->world().time().fixedStepCount; }

    engine::PhysicsWorld& Physics() const {
        auto* system = runtime_->world().GetSystem<engine::PhysicsSystem>();
        if (!system) throw std::runtime_error("no physics");
        return system->physics();
    }

    HoleShape Shape() const {
        const engine::PhysicsWorld& physics = Physics();
        HoleShape h;
        h.gravity = physics.Gravity();
        bool ballFound = false;
        for (engine::BodyId id : physics.Bodies()) {
            if (!physics.IsBodyEnabled(id)) continue;
            RawBody b;
            b.type = physics.GetType(id);
            b.position = physics.GetPosition(id);
            b.angle = physics.GetAngle(id);
            b.velocity = physics.GetLinearVelocity(id);
            b.angularVelocity = physics.GetAngularVelocity(id);
            b.linearDamping = physics.GetLinearDamping(id);
            b.angularDamping = physics.GetAngularDamping(id);
            b.gravityScale = physics.GetGravityScale(id);
            b.fixedRotation = physics.IsFixedRotation(id);
            b.bullet = physics.IsBullet(id);
            b.awake = physics.IsAwake(id);
            b.mass = physics.GetMass(id);
            b.inertia = physics.GetInertia(id);
            const float a = -b.angle * engine::kDegToRad;
            const float cs = std::cos(a), sn = std::sin(a);
            auto local = [&](Vec2 p) {
                const Vec2 d = p - b.position;
                return Vec2{cs * d.x - sn * d.y, sn * d.x + cs * d.y};
            };
            b.center = local(physics.GetWorldCenter(id));
            for (engine::ShapeId s : physics.Shapes(id)) {
                const engine::ShapeOutline o = physics.GetShapeOutline(s);
                if (!o.enabled) continue;
                RawShape r;
                r.kind = o.kind;
                r.closed = o.closed;
                r.twoSided = o.twoSided;
                r.center = local(o.center);
                r.radius = o.radius;
                r.sensor = o.isSensor;
                r.friction = physics.GetFriction(s);
                r.bounciness = physics.GetBounciness(s);
                if (o.kind != engine::ShapeKind::Circle) {
                    for (Vec2 p : o.points)
                        r.points.push_back(local(p));
                }
                b.shapes.push_back(std::move(r));
            }
            if (id == body_->body()) {
                h.ball = h.bodies.size();
                ballFound = true;
            }
            h.bodies.push_back(std::move(b));
        }
        if (!ballFound) throw std::runtime_error("no ball body");
        return h;
    }

    // Where every body is and how it moves as it stands, in the order Shape lists them.
    std::vector<Motion> Motions() const {
        const engine::PhysicsWorld& physics = Physics();
        std::vector<Motion> out;
        for (engine::BodyId id : physics.Bodies()) {
            if (!physics.IsBodyEnabled(id)) continue;
            out.push_back({physics.GetPosition(id), physics.GetLinearVelocity(id),
                           physics.GetAngularVelocity(id)});
        }
        return out;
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

// One frame of the game's shot: how each body moved as it began, and the fixed steps it ran.
struct PlayedFrame {
    std::vector<Motion> motions;
    int steps = 0;
};
struct PlayedShot {
    HoleShape shape;
    std::vector<PlayedFrame> frames;
};

// The anchor: a bare b2World holding what the game's physics world held as the ball left the
// tee, body for body and fixture for fixture, stepped as many fixed steps of 0.02 s (with the
// engine's iterations) in each frame as the game's frame ran. Each frame starts with every
// moving body at the velocity it had in the game's world at that point, so the anchor's ball
// and bird take the game's paths: what the game's code adds to the solver (rolling
// resistance and the rest rule on the ball, the bird's flight) shows in the paths, not as work.
class RawHole {
    static constexpr float kJump = 0.5f;

  public:
    explicit RawHole(const PlayedShot& played)
        : played_(played), shape_(played.shape), world_({shape_.gravity.x, shape_.gravity.y}) {
        for (const RawBody& b : shape_.bodies)
            bodies_.push_back(Create(b));
        Restart();
    }

    void Restart() {
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            const RawBody& b = shape_.bodies[i];
            if (b.type == engine::BodyType::Static) continue;
            bodies_[i]->SetTransform({b.position.x, b.position.y}, b.angle * engine::kDegToRad);
            bodies_[i]->SetLinearVelocity({b.velocity.x, b.velocity.y});
            bodies_[i]->SetAngularVelocity(b.angularVelocity * engine::kDegToRad);
            bodies_[i]->SetAwake(b.awake);
        }
        frame_ = 0;
    }
    void Frame() {
        if (frame_ >= played_.frames.size()) Restart();
        const PlayedFrame& played = played_.frames[frame_];
        const auto& motions = played.motions;
        for (std::size_t i = 0; i < bodies_.size() && i < motions.size(); ++i) {
            if (shape_.bodies[i].type == engine::BodyType::Static) continue;
            b2Body& body = *bodies_[i];
            // The game put it somewhere else (a ball back on its last spot after the pond).
            const b2Vec2 p{motions[i].position.x, motions[i].position.y};
            if ((body.GetPosition() - p).LengthSquared() > kJump * kJump) {
                body.SetTransform(p, body.GetAngle());
            }
            const b2Vec2 v{motions[i].velocity.x, motions[i].velocity.y};
            const float w = motions[i].angularVelocity * engine::kDegToRad;
            if (body.GetLinearVelocity() != v) body.SetLinearVelocity(v);
            if (body.GetAngularVelocity() != w) body.SetAngularVelocity(w);
        }
        for (int step = 0; step < played.steps; ++step) {
            world_.Step(static_cast<float>(engine::Time::kFixedDeltaTime),
                        engine::PhysicsWorld::kVelocityIterations,
                        engine::PhysicsWorld::kPositionIterations);
        }
        ++frame_;
        // A ball that leaves the course tees off again, as the game's limits send it back,
        // so the anchor never coasts through empty frames of a free fall.
        if (Height() < floor_) Restart();
    }
    float Height() const { return bodies_[shape_.ball]->GetPosition().y; }

  private:
    b2Body* Create(const RawBody& b) {
        b2BodyDef bd;
        bd.type = b.type == engine::BodyType::Dynamic     ? b2_dynamicBody
                  : b.type == engine::BodyType::Kinematic ? b2_kinematicBody
                                                          : b2_staticBody;
        bd.position = {b.position.x, b.position.y};
        bd.angle = b.angle * engine::kDegToRad;
        bd.linearDamping = b.linearDamping;
        bd.angularDamping = b.angularDamping;
        bd.gravityScale = b.gravityScale;
        bd.fixedRotation = b.fixedRotation;
        bd.bullet = b.bullet;
        b2Body* body = world_.CreateBody(&bd);
        for (const RawShape& s : b.shapes)
            AddShape(*body, s, b.type == engine::BodyType::Static);
        if (b.type == engine::BodyType::Dynamic) {
            b2MassData mass;
            mass.mass = b.mass;
            mass.center = {b.center.x, b.center.y};
            mass.I = b.inertia + b.mass * (b.center.x * b.center.x + b.center.y * b.center.y);
            body->SetMassData(&mass);
        }
        return body;
    }

    void AddShape(b2Body& body, const RawShape& s, bool ground) {
        b2FixtureDef fd;
        fd.friction = s.friction;
        fd.restitution = s.bounciness;
        fd.isSensor = s.sensor;
        fd.density = s.sensor ? 0.0f : 1.0f;
        std::vector<b2Vec2> v;
        for (Vec2 p : s.points) {
            v.push_back({p.x, p.y});
            if (ground && !s.sensor) floor_ = std::min(floor_, p.y - 1.0f);
        }
        switch (s.kind) {
            case engine::ShapeKind::Circle: {
                b2CircleShape circle;
                circle.m_radius = s.radius;
                circle.m_p = {s.center.x, s.center.y};
                fd.shape = &circle;
                body.CreateFixture(&fd);
                break;
            }
            case engine::ShapeKind::Box:
            case engine::ShapeKind::Polygon: {
                b2PolygonShape polygon;
                polygon.Set(v.data(), static_cast<int>(v.size()));
                fd.shape = &polygon;
                body.CreateFixture(&fd);
                break;
            }
            case engine::ShapeKind::Chain: {
                AddChain(body, fd, v, s.closed);
                if (s.twoSided) {
                    std::reverse(v.begin(), v.end());
                    AddChain(body, fd, v, s.closed);
                }
                break;
            }
        }
    }

    static void AddChain(b2Body& body, b2FixtureDef fd, const std::vector<b2Vec2>& v, bool loop) {
        b2ChainShape chain;
        const int n = static_cast<int>(v.size());
        if (loop) {
            chain.CreateLoop(v.data(), n);
        } else {
            chain.CreateChain(v.data(), n, v[1], v[n - 2]);
        }
        fd.shape = &chain;
        body.CreateFixture(&fd);
    }

    const PlayedShot& played_;
    HoleShape shape_;
    b2World world_;
    std::vector<b2Body*> bodies_;
    float floor_ = 0.0f;
    std::size_t frame_ = 0;
};

const PlayedShot& Played(float angle) {
    static std::map<float, PlayedShot> played;
    auto it = played.find(angle);
    if (it != played.end()) return it->second;
    testing_support::TempFolder data;
    Shot shot(data.Path(), angle);
    PlayedShot p{shot.Shape(), {}};
    while (!shot.Over() && p.frames.size() < 60 * 30) {
        PlayedFrame frame{shot.Motions(), 0};
        const std::int64_t before = shot.FixedSteps();
        shot.Frame();
        frame.steps = static_cast<int>(shot.FixedSteps() - before);
        p.frames.push_back(std::move(frame));
    }
    return played.emplace(angle, std::move(p)).first->second;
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
    if (played.frames.empty()) {
        state.SkipWithError("the shot was over at once");
        return;
    }
    RawHole hole(played);
    for (auto _ : state)
        hole.Frame();
    benchmark::DoNotOptimize(hole.Height());
    state.counters["frames/shot"] = static_cast<double>(played.frames.size());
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

// Prints each angle's game frame against its raw Box2D frame after the usual table (medians
// with --benchmark_repetitions). Both run on one thread, so their CPU times compare even when
// a busy machine stretches the wall clock.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations <= 0) continue;
            // The median of the repetitions where there are several, else the one run.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                perFrame_[run.run_name.function_name + "/" + run.run_name.args] =
                    run.GetAdjustedCPUTime();
            } else if (run.run_type == Run::RT_Iteration && run.repetitions <= 1) {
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
