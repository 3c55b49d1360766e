#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/HandlePool.h"
#include "engine/physics/RollingResistance.h"
#include "engine/physics/ShapeValidation.h"

namespace engine {
namespace {

static_assert(kLinearSlop == b2_linearSlop);
static_assert(kMaxPolygonVertices == b2_maxPolygonVertices);

constexpr int kCircleOutlineSegments = 24;

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            return b2_dynamicBody;
    }
    return b2_staticBody;
}

BodyType FromB2(b2BodyType type) {
    switch (type) {
        case b2_staticBody:
            return BodyType::Static;
        case b2_kinematicBody:
            return BodyType::Kinematic;
        case b2_dynamicBody:
            return BodyType::Dynamic;
    }
    return BodyType::Static;
}

bool Finite(float v) {
    return std::isfinite(v);
}
bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The solver asserts on these (or, without asserts, goes wrong quietly), so bad values are
// refused at the door.
bool Accept(bool ok, const char* what) {
    if (!ok) DebugLog(std::string("physics: ignored non-finite or negative ") + what);
    return ok;
}

std::string ValidateShapeDef(const ShapeDef& def) {
    if (!Finite(def.friction) || def.friction < 0.0f) return "friction must be 0 or more";
    if (!Finite(def.bounciness) || def.bounciness < 0.0f) return "bounciness must be 0 or more";
    if (!Finite(def.bounceThreshold) || def.bounceThreshold < 0.0f) {
        return "bounce threshold must be 0 or more";
    }
    if (!Finite(def.density) || def.density < 0.0f) return "density must be 0 or more";
    return {};
}

struct ShapeRecord {
    BodyId body;
    ShapeKind kind = ShapeKind::Circle;
    ShapeDef def;
    bool closed = true;
    // Cloned into the body's fixtures while enabled. A two-sided chain is two one-sided
    // chains back to back, so each side keeps the seam-free one-sided collision.
    std::array<std::unique_ptr<b2Shape>, 2> prototypes;
    std::array<b2Fixture*, 2> fixtures{};
};

struct BodyRecord {
    b2Body* body = nullptr;
    std::uint64_t userData = 0;
    float explicitMass = 0.0f;
    RollingParams rolling;
    RollingState rollingState;
    std::vector<ShapeId> shapes;
};

// Mass, centre and inertia about the body origin of the body's non-sensor fixtures, each
// with its own density or, with `unitDensity`, all with density 1.
b2MassData SumMass(b2Body* body, bool unitDensity) {
    b2MassData total{};
    total.center.SetZero();
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        float density = unitDensity ? 1.0f : f->GetDensity();
        if (density <= 0.0f) continue;
        b2MassData part;
        f->GetShape()->ComputeMass(&part, density);
        total.mass += part.mass;
        total.center += part.mass * part.center;
        total.I += part.I;
    }
    if (total.mass > 0.0f) total.center *= 1.0f / total.mass;
    return total;
}

std::unique_ptr<b2ChainShape> MakeChain(const std::vector<b2Vec2>& v, bool loop) {
    auto chain = std::make_unique<b2ChainShape>();
    const int n = static_cast<int>(v.size());
    if (loop) {
        chain->CreateLoop(v.data(), n);
    } else {
        // Ghost vertices folded back onto the chain round off its free ends.
        chain->CreateChain(v.data(), n, v[1], v[n - 2]);
    }
    return chain;
}

// Where a bullet body was before the step, so that sensors it passed clean through within
// the step can still be reported (the solver only looks for sensors at whole steps).
struct SweepStart {
    b2Body* body = nullptr;
    b2Transform transform;
};

b2AABB ShapeBounds(const b2Shape& shape, const b2Transform& xf) {
    b2AABB total;
    shape.ComputeAABB(&total, xf, 0);
    for (int child = 1; child < shape.GetChildCount(); ++child) {
        b2AABB box;
        shape.ComputeAABB(&box, xf, child);
        total.Combine(box);
    }
    return total;
}

bool Overlaps(const b2Fixture& sensor, const b2Shape& moving, const b2Transform& xf) {
    const b2Shape* shape = sensor.GetShape();
    for (int child = 0; child < shape->GetChildCount(); ++child) {
        if (b2TestOverlap(shape, child, &moving, 0, sensor.GetBody()->GetTransform(), xf)) {
            return true;
        }
    }
    return false;
}

}  // namespace

struct PhysicsWorld::Impl {
    // Only records; the world is never changed from inside the step.
    class Listener : public b2ContactListener {
      public:
        explicit Listener(Impl& impl) : impl_(impl) {}

        void BeginContact(b2Contact* contact) override {
            b2Fixture* fa = contact->GetFixtureA();
            b2Fixture* fb = contact->GetFixtureB();
            if (fa->IsSensor() && fb->IsSensor()) return;
            Vec2 relativeVelocity, normal, point;
            if (!fa->IsSensor() && !fb->IsSensor()) {
                b2WorldManifold manifold;
                contact->GetWorldManifold(&manifold);
                normal = FromB2(manifold.normal);
                int count = contact->GetManifold()->pointCount;
                point = count >= 2 ? FromB2(0.5f * (manifold.points[0] + manifold.points[1]))
                                   : FromB2(manifold.points[0]);
                relativeVelocity =
                    FromB2(fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity());
            }
            impl_.tracker.Begin(impl_.SideOf(fa), impl_.SideOf(fb), relativeVelocity, normal,
                                point);
        }

        void EndContact(b2Contact* contact) override {
            b2Fixture* fa = contact->GetFixtureA();
            b2Fixture* fb = contact->GetFixtureB();
            if (fa->IsSensor() && fb->IsSensor()) return;
            impl_.tracker.End(ShapeId{fa->GetUserData().pointer},
                              ShapeId{fb->GetUserData().pointer});
        }

      private:
        Impl& impl_;
    };

    explicit Impl(Vec2 gravity) : world(ToB2(gravity)), listener(*this) {
        world.SetContactListener(&listener);
    }
    ~Impl() { world.SetContactListener(nullptr); }

    BodyRecord* Body(BodyId id) { return bodies.Find(id.value); }
    const BodyRecord* Body(BodyId id) const { return bodies.Find(id.value); }
    ShapeRecord* Shape(ShapeId id) { return shapes.Find(id.value); }
    const ShapeRecord* Shape(ShapeId id) const { return shapes.Find(id.value); }
    b2Body* B2(BodyId id) const {
        const BodyRecord* r = Body(id);
        return r ? r->body : nullptr;
    }

    ContactSide SideOf(b2Fixture* fixture) const {
        ContactSide side;
        side.shape = ShapeId{fixture->GetUserData().pointer};
        side.body = BodyId{fixture->GetBody()->GetUserData().pointer};
        side.isSensor = fixture->IsSensor();
        if (const ShapeRecord* s = Shape(side.shape)) side.shapeUserData = s->def.userData;
        if (const BodyRecord* b = Body(side.body)) side.bodyUserData = b->userData;
        return side;
    }

    void CreateFixtures(ShapeId id, ShapeRecord& shape, b2Body* body) {
        for (std::size_t i = 0; i < shape.prototypes.size(); ++i) {
            if (!shape.prototypes[i]) continue;
            b2FixtureDef fd;
            fd.shape = shape.prototypes[i].get();
            fd.friction = shape.def.friction;
            fd.restitution = shape.def.bounciness;
            fd.restitutionThreshold = shape.def.bounceThreshold;
            fd.density = shape.def.isSensor ? 0.0f : shape.def.density;
            fd.isSensor = shape.def.isSensor;
            fd.userData.pointer = static_cast<std::uintptr_t>(id.value);
            shape.fixtures[i] = body->CreateFixture(&fd);
            WakeOverlapping(*shape.fixtures[i]);
        }
    }

    // Contacts between a sleeping body and a static one are not looked at, so a shape that
    // appears (or a static body that moves) onto a resting body would go unnoticed until
    // something else woke it. Wake whatever the fixture may now touch.
    void WakeOverlapping(b2Fixture& fixture) {
        struct Waker : b2QueryCallback {
            bool ReportFixture(b2Fixture* other) override {
                if (other->GetBody()->GetType() != b2_staticBody) other->GetBody()->SetAwake(true);
                return true;
            }
        } waker;
        if (fixture.GetBody()->GetType() != b2_staticBody) fixture.GetBody()->SetAwake(true);
        if (!fixture.GetBody()->IsEnabled()) return;
        const b2Transform& xf = fixture.GetBody()->GetTransform();
        for (int child = 0; child < fixture.GetShape()->GetChildCount(); ++child) {
            b2AABB box;
            fixture.GetShape()->ComputeAABB(&box, xf, child);
            world.QueryAABB(&waker, box);
        }
    }

    void WakeOverlapping(b2Body& body) {
        for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
            WakeOverlapping(*f);
    }

    // Removing the fixture ends its contacts, which reports them to the listener.
    static void DestroyFixtures(ShapeRecord& shape) {
        for (b2Fixture*& f : shape.fixtures) {
            if (f) f->GetBody()->DestroyFixture(f);
            f = nullptr;
        }
    }

    template <typename F>
    void ForEachFixture(ShapeRecord& shape, F&& f) {
        for (b2Fixture* fixture : shape.fixtures) {
            if (fixture) f(*fixture);
        }
    }

    // The solver recomputes mass from densities whenever fixtures or the type change;
    // this puts an explicit mass back on top, keeping the shapes' distribution.
    static void ApplyMass(BodyRecord& record) {
        b2Body* body = record.body;
        if (body->GetType() != b2_dynamicBody) {
            record.rolling.rollRadius = 0.0f;
            return;
        }
        float mass = record.explicitMass;
        if (mass <= 0.0f) {
            body->ResetMassData();
            // With nothing of weight on it the solver would leave a dynamic body at mass 0,
            // frozen in place; such a body weighs 1 instead.
            if (body->GetMass() <= 0.0f) mass = 1.0f;
        }
        if (mass > 0.0f) {
            b2MassData shapes = SumMass(body, false);
            if (shapes.mass <= 0.0f) shapes = SumMass(body, true);
            b2MassData data;
            data.mass = mass;
            data.center = shapes.mass > 0.0f ? shapes.center : b2Vec2(0.0f, 0.0f);
            data.I = shapes.mass > 0.0f ? shapes.I * (mass / shapes.mass) : 0.0f;
            body->SetMassData(&data);
        }
        mass = body->GetMass();
        const float inertia = CentroidalInertia(body);
        record.rolling.rollRadius =
            mass > 0.0f && inertia > 0.0f ? std::sqrt(2.0f * inertia / mass) : 0.0f;
    }

    static float CentroidalInertia(const b2Body* body) {
        const b2Vec2 c = body->GetLocalCenter();
        return std::max(0.0f, body->GetInertia() - body->GetMass() * b2Dot(c, c));
    }

    static bool TouchingSolid(const b2Body* body) {
        for (const b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
            const b2Contact* c = edge->contact;
            if (c->IsTouching() && !c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor()) {
                return true;
            }
        }
        return false;
    }

    void ApplyRollingToAll(float dt) {
        bodies.ForEach([dt](std::uint64_t, BodyRecord& record) {
            b2Body* body = record.body;
            const RollingParams& p = record.rolling;
            if (p.resistance <= 0.0f && p.drag <= 0.0f && p.restSpeed <= 0.0f) return;
            if (body->GetType() != b2_dynamicBody || !body->IsEnabled() || !body->IsAwake()) {
                record.rollingState = {};
                return;
            }
            RollingVelocity before{FromB2(body->GetLinearVelocity()), body->GetAngularVelocity()};
            RollingVelocity after =
                ApplyRolling(before, p, record.rollingState, TouchingSolid(body), dt);
            if (after.linear != before.linear) body->SetLinearVelocity(ToB2(after.linear));
            if (after.angular != before.angular) body->SetAngularVelocity(after.angular);
        });
    }

    void RecordSweepStarts() {
        sweepStarts.clear();
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
            if (b->IsBullet() && b->GetType() == b2_dynamicBody && b->IsAwake() && b->IsEnabled()) {
                sweepStarts.push_back({b, b->GetTransform()});
            }
        }
    }

    // A fast bullet can cross a thin sensor between two steps without ever overlapping it at
    // a step. Such a crossing is found by testing the path at intervals shorter than the
    // moving shape, and reported as a touch that began and ended within the step.
    void ReportSensorsPassedThrough() {
        for (const SweepStart& start : sweepStarts) {
            b2Body* body = start.body;
            const b2Vec2 travel = body->GetPosition() - start.transform.p;
            const float distance = travel.Length();
            for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
                if (f->IsSensor()) continue;
                const b2Shape& shape = *f->GetShape();
                b2AABB from = ShapeBounds(shape, start.transform);
                b2Vec2 size = from.upperBound - from.lowerBound;
                const float spacing = 0.5f * std::min(size.x, size.y);
                if (spacing <= 0.0f || distance <= spacing) continue;
                b2Transform end = start.transform;
                end.p = body->GetPosition();
                struct Candidates : b2QueryCallback {
                    const b2Body* self;
                    std::vector<b2Fixture*> found;
                    bool ReportFixture(b2Fixture* other) override {
                        if (other->IsSensor() && other->GetBody() != self) found.push_back(other);
                        return true;
                    }
                } candidates;
                candidates.self = body;
                b2AABB swept = from;
                swept.Combine(ShapeBounds(shape, end));
                world.QueryAABB(&candidates, swept);
                std::sort(candidates.found.begin(), candidates.found.end());
                candidates.found.erase(
                    std::unique(candidates.found.begin(), candidates.found.end()),
                    candidates.found.end());
                const ShapeId self{f->GetUserData().pointer};
                for (b2Fixture* sensor : candidates.found) {
                    const ShapeId other{sensor->GetUserData().pointer};
                    if (tracker.Has(self, other)) continue;
                    // Overlapping at either end is the solver's to report.
                    if (Overlaps(*sensor, shape, start.transform) ||
                        Overlaps(*sensor, shape, end)) {
                        continue;
                    }
                    const int samples = static_cast<int>(std::ceil(distance / spacing));
                    for (int k = 1; k < samples; ++k) {
                        b2Transform at = end;
                        at.p = start.transform.p + (static_cast<float>(k) / samples) * travel;
                        if (Overlaps(*sensor, shape, at)) {
                            tracker.Begin(SideOf(sensor), SideOf(f), {}, {}, {});
                            tracker.End(other, self);
                            break;
                        }
                    }
                }
            }
        }
        sweepStarts.clear();
    }

    ShapeId Fail(const std::string& message, std::string* error) const {
        DebugLog("physics: " + message);
        if (error) *error = message;
        return {};
    }

    ShapeId AddShape(BodyId bodyId, ShapeKind kind, std::unique_ptr<b2Shape> front,
                     std::unique_ptr<b2Shape> back, const ShapeDef& def, bool closed,
                     std::string* error) {
        if (!Body(bodyId)) return Fail("shape added to a body that does not exist", error);
        ShapeRecord record;
        record.body = bodyId;
        record.kind = kind;
        record.def = def;
        record.closed = closed;
        record.prototypes[0] = std::move(front);
        record.prototypes[1] = std::move(back);
        const ShapeId id{shapes.Insert(std::move(record))};
        ShapeRecord& shape = *Shape(id);
        BodyRecord& body = *Body(bodyId);
        if (def.enabled) CreateFixtures(id, shape, body.body);
        body.shapes.push_back(id);
        ApplyMass(body);
        if (error) error->clear();
        return id;
    }

    b2World world;
    Listener listener;
    ContactTracker tracker;
    HandlePool<BodyRecord> bodies;
    HandlePool<ShapeRecord> shapes;
    std::vector<ContactEvent> events;
    std::vector<SweepStart> sweepStarts;
};

PhysicsWorld::PhysicsWorld(Vec2 gravity) : impl_(std::make_unique<Impl>(gravity)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vec2 gravity) {
    if (Accept(Finite(gravity), "gravity")) impl_->world.SetGravity(ToB2(gravity));
}

Vec2 PhysicsWorld::Gravity() const {
    return FromB2(impl_->world.GetGravity());
}

void PhysicsWorld::Step(float dt) {
    impl_->events.clear();
    if (!(dt > 0.0f) || !Finite(dt)) return;
    impl_->RecordSweepStarts();
    impl_->world.Step(dt, kVelocityIterations, kPositionIterations);
    impl_->ReportSensorsPassedThrough();
    impl_->ApplyRollingToAll(dt);
    impl_->tracker.Collect(impl_->events);
}

const std::vector<ContactEvent>& PhysicsWorld::Events() const {
    return impl_->events;
}

std::vector<ContactEvent> PhysicsWorld::TakeEvents() {
    std::vector<ContactEvent> out;
    out.swap(impl_->events);
    return out;
}

// --- bodies

BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
    b2BodyDef bd;
    bd.type = ToB2(def.type);
    if (Accept(Finite(def.position), "body position")) bd.position = ToB2(def.position);
    if (Accept(Finite(def.angle), "body angle")) bd.angle = def.angle * kDegToRad;
    if (Accept(Finite(def.linearVelocity), "body velocity")) {
        bd.linearVelocity = ToB2(def.linearVelocity);
    }
    if (Accept(Finite(def.angularVelocity), "body angular velocity")) {
        bd.angularVelocity = def.angularVelocity * kDegToRad;
    }
    if (Accept(Finite(def.linearDamping) && def.linearDamping >= 0.0f, "linear damping")) {
        bd.linearDamping = def.linearDamping;
    }
    if (Accept(Finite(def.angularDamping) && def.angularDamping >= 0.0f, "angular damping")) {
        bd.angularDamping = def.angularDamping;
    }
    if (Accept(Finite(def.gravityScale), "gravity scale")) bd.gravityScale = def.gravityScale;
    bd.fixedRotation = def.fixedRotation;
    bd.bullet = def.bullet;
    bd.awake = def.awake;
    bd.allowSleep = def.allowSleep;
    bd.enabled = def.enabled;

    BodyRecord record;
    record.userData = def.userData;
    record.explicitMass = Finite(def.mass) ? def.mass : 0.0f;
    record.rolling.resistance = std::max(0.0f, def.rollingResistance);
    record.rolling.drag = std::max(0.0f, def.rollingDrag);
    record.rolling.restSpeed = std::max(0.0f, def.restSpeed);
    record.rolling.restTime = std::max(0.0f, def.restTime);
    const BodyId id{impl_->bodies.Insert(std::move(record))};
    bd.userData.pointer = static_cast<std::uintptr_t>(id.value);
    BodyRecord& body = *impl_->Body(id);
    body.body = impl_->world.CreateBody(&bd);
    Impl::ApplyMass(body);
    return id;
}

void PhysicsWorld::DestroyBody(BodyId id) {
    BodyRecord* body = impl_->Body(id);
    if (!body) return;
    impl_->world.DestroyBody(body->body);  // ends its contacts through the listener
    for (ShapeId shape : body->shapes)
        impl_->shapes.Erase(shape.value);
    impl_->bodies.Erase(id.value);
}

bool PhysicsWorld::IsAlive(BodyId id) const {
    return impl_->Body(id) != nullptr;
}

std::size_t PhysicsWorld::BodyCount() const {
    return impl_->bodies.Size();
}

std::vector<BodyId> PhysicsWorld::Bodies() const {
    std::vector<BodyId> out;
    out.reserve(impl_->bodies.Size());
    impl_->bodies.ForEach([&out](std::uint64_t h, const BodyRecord&) { out.push_back({h}); });
    return out;
}

std::vector<ShapeId> PhysicsWorld::Shapes(BodyId id) const {
    const BodyRecord* body = impl_->Body(id);
    return body ? body->shapes : std::vector<ShapeId>{};
}

BodyType PhysicsWorld::GetType(BodyId id) const {
    b2Body* b = impl_->B2(id);
    return b ? FromB2(b->GetType()) : BodyType::Static;
}

void PhysicsWorld::SetType(BodyId id, BodyType type, bool zeroVelocity) {
    BodyRecord* body = impl_->Body(id);
    if (!body) return;
    body->body->SetType(ToB2(type));
    if (zeroVelocity) {
        body->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        body->body->SetAngularVelocity(0.0f);
    }
    body->rollingState = {};
    Impl::ApplyMass(*body);
}

Vec2 PhysicsWorld::GetPosition(BodyId id) const {
    b2Body* b = impl_->B2(id);
    return b ? FromB2(b->GetPosition()) : Vec2{};
}

float PhysicsWorld::GetAngle(BodyId id) const {
    b2Body* b = impl_->B2(id);
    return b ? b->GetAngle() * kRadToDeg : 0.0f;
}

void PhysicsWorld::SetTransform(BodyId id, Vec2 position, float angle) {
    BodyRecord* body = impl_->Body(id);
    if (!body || !Accept(Finite(position) && Finite(angle), "transform")) return;
    body->body->SetTransform(ToB2(position), angle * kDegToRad);
    // A sleeping body moved into the air must not hang there, nor one moved onto a
    // sleeping body be missed by it.
    impl_->WakeOverlapping(*body->body);
    body->rollingState = {};
}

void PhysicsWorld::SetPosition(BodyId id, Vec2 position) {
    if (b2Body* b = impl_->B2(id)) SetTransform(id, position, b->GetAngle() * kRadToDeg);
}

Vec2 PhysicsWorld::GetWorldCenter(BodyId id) const {
    b2Body* b = impl_->B2(id);
    return b ? FromB2(b->GetWorldCenter()) : Vec2{};
}

Vec2 PhysicsWorld::GetLinearVelocity(BodyId id) const {
    b2Body* b = impl_->B2(id);
    return b ? FromB2(b->GetLinearVelocity()) : Vec2{};
}

void PhysicsWorld::SetLinearVelocity(BodyId id, Vec2 velocity) {
    b2Body* b = impl_->B2(id);
    if (b && Accept(Finite(velocity), "velocity")) b->SetLinearVelocity(ToB2(velocity));
}

float PhysicsWorld::GetAngularVelocity(BodyId id) const {
    b2Body* b = impl_->B2(id);
    return b ? b->GetAngularVelocity() * kRadToDeg : 0.0f;
}

void PhysicsWorld::SetAngularVelocity(BodyId id, float degreesPerSecond) {
    b2Body* b = impl_->B2(id);
    if (b && Accept(Finite(degreesPerSecond), "angular velocity")) {
        b->SetAngularVelocity(degreesPerSecond * kDegToRad);
    }
}

void PhysicsWorld::ApplyLinearImpulse(BodyId id, Vec2 impulse) {
    b2Body* b = impl_->B2(id);
    if (b && Accept(Finite(impulse), "impulse")) b->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

void PhysicsWorld::ApplyForce(BodyId id, Vec2 force) {
    b2Body* b = impl_->B2(id);
    if (b && Accept(Finite(force), "force")) b->ApplyForceToCenter(ToB2(force), true);
}

float PhysicsWorld::GetLinearDamping(BodyId id) const {
    b2Body* b = impl_->B2(id);
    return b ? b->GetLinearDamping() : 0.0f;
}

void PhysicsWorld::SetLinearDamping(BodyId id, float damping) {
    b2Body* b = impl_->B2(id);
    if (b && Accept(Finite(damping) && damping >= 0.0f, "linear damping")) {
        b->SetLinearDamping(damping);
    }
}

float PhysicsWorld::GetAngularDamping(BodyId id) const {
    b2Body* b = impl_->B2(id);
    return b ? b->GetAngularDamping() : 0.0f;
}

void PhysicsWorld::SetAngularDamping(BodyId id, float damping) {
    b2Body* b = impl_->B2(id);
    if (b && Accept(Finite(damping) && damping >= 0.0f, "angular damping")) {
        b->SetAngularDamping(damping);
    }
}

float PhysicsWorld::GetGravityScale(BodyId id) const {
    b2Body* b = impl_->B2(id);
    return b ? b->GetGravityScale() : 0.0f;
}

void PhysicsWorld::SetGravityScale(BodyId id, float scale) {
    b2Body* b = impl_->B2(id);
    if (b && Accept(Finite(scale), "gravity scale")) b->SetGravityScale(scale);
}

bool PhysicsWorld::IsFixedRotation(BodyId id) const {
    b2Body* b = impl_->B2(id);
    return b && b->IsFixedRotation();
}

void PhysicsWorld::SetFixedRotation(BodyId id, bool fixed) {
    BodyRecord* body = impl_->Body(id);
    if (!body) return;
    body->body->SetFixedRotation(fixed);
    Impl::ApplyMass(*body);
}

bool PhysicsWorld::IsBullet(BodyId id) const {
    b2Body* b = impl_->B2(id);
    return b && b->IsBullet();
}

void PhysicsWorld::SetBullet(BodyId id, bool bullet) {
    if (b2Body* b = impl_->B2(id)) b->SetBullet(bullet);
}

bool PhysicsWorld::IsAwake(BodyId id) const {
    b2Body* b = impl_->B2(id);
    return b && b->IsAwake();
}

void PhysicsWorld::SetAwake(BodyId id, bool awake) {
    if (b2Body* b = impl_->B2(id)) b->SetAwake(awake);
}

bool PhysicsWorld::IsBodyEnabled(BodyId id) const {
    b2Body* b = impl_->B2(id);
    return b && b->IsEnabled();
}

void PhysicsWorld::SetBodyEnabled(BodyId id, bool enabled) {
    BodyRecord* body = impl_->Body(id);
    if (!body) return;
    body->body->SetEnabled(enabled);
    if (enabled) impl_->WakeOverlapping(*body->body);
    body->rollingState = {};
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
    BodyRecord* body = impl_->Body(id);
    if (!body || !Accept(Finite(mass), "mass")) return;
    body->explicitMass = mass > 0.0f ? mass : 0.0f;
    Impl::ApplyMass(*body);
}

float PhysicsWorld::GetMass(BodyId id) const {
    b2Body* b = impl_->B2(id);
    return b ? b->GetMass() : 0.0f;
}

float PhysicsWorld::GetInertia(BodyId id) const {
    b2Body* b = impl_->B2(id);
    return b ? Impl::CentroidalInertia(b) : 0.0f;
}

void PhysicsWorld::SetRollingResistance(BodyId id, float resistance, float drag) {
    BodyRecord* body = impl_->Body(id);
    if (!body || !Accept(Finite(resistance) && Finite(drag) && resistance >= 0.0f && drag >= 0.0f,
                         "rolling resistance")) {
        return;
    }
    body->rolling.resistance = resistance;
    body->rolling.drag = drag;
}

void PhysicsWorld::SetRestThreshold(BodyId id, float restSpeed, float restTime) {
    BodyRecord* body = impl_->Body(id);
    if (!body ||
        !Accept(Finite(restSpeed) && Finite(restTime) && restSpeed >= 0.0f && restTime >= 0.0f,
                "rest threshold")) {
        return;
    }
    body->rolling.restSpeed = restSpeed;
    body->rolling.restTime = restTime;
    body->rollingState = {};
}

bool PhysicsWorld::IsTouchingSolid(BodyId id) const {
    b2Body* b = impl_->B2(id);
    return b && Impl::TouchingSolid(b);
}

std::uint64_t PhysicsWorld::GetBodyUserData(BodyId id) const {
    const BodyRecord* body = impl_->Body(id);
    return body ? body->userData : 0;
}

void PhysicsWorld::SetBodyUserData(BodyId id, std::uint64_t userData) {
    if (BodyRecord* body = impl_->Body(id)) body->userData = userData;
}

// --- shapes

ShapeId PhysicsWorld::AddCircle(BodyId body, const CircleGeometry& circle, const ShapeDef& def,
                                std::string* error) {
    std::string problem = ValidateCircle(circle);
    if (problem.empty()) problem = ValidateShapeDef(def);
    if (!problem.empty()) return impl_->Fail(problem, error);
    auto shape = std::make_unique<b2CircleShape>();
    shape->m_radius = circle.radius;
    shape->m_p = ToB2(circle.offset);
    return impl_->AddShape(body, ShapeKind::Circle, std::move(shape), nullptr, def, true, error);
}

ShapeId PhysicsWorld::AddBox(BodyId body, const BoxGeometry& box, const ShapeDef& def,
                             std::string* error) {
    std::string problem = ValidateBox(box);
    if (problem.empty()) problem = ValidateShapeDef(def);
    if (!problem.empty()) return impl_->Fail(problem, error);
    auto shape = std::make_unique<b2PolygonShape>();
    shape->SetAsBox(box.halfExtents.x, box.halfExtents.y, ToB2(box.offset), box.angle * kDegToRad);
    return impl_->AddShape(body, ShapeKind::Box, std::move(shape), nullptr, def, true, error);
}

ShapeId PhysicsWorld::AddPolygon(BodyId body, const PolygonGeometry& polygon, const ShapeDef& def,
                                 std::string* error) {
    std::vector<Vec2> ccw;
    std::string problem = ValidatePolygon(polygon, &ccw);
    if (problem.empty()) problem = ValidateShapeDef(def);
    if (!problem.empty()) return impl_->Fail(problem, error);
    std::array<b2Vec2, b2_maxPolygonVertices> points;
    for (std::size_t i = 0; i < ccw.size(); ++i)
        points[i] = ToB2(ccw[i] + polygon.offset);
    auto shape = std::make_unique<b2PolygonShape>();
    shape->Set(points.data(), static_cast<int32>(ccw.size()));
    if (shape->m_count < 3 || !shape->Validate())
        return impl_->Fail("polygon is degenerate", error);
    return impl_->AddShape(body, ShapeKind::Polygon, std::move(shape), nullptr, def, true, error);
}

ShapeId PhysicsWorld::AddChain(BodyId body, const ChainGeometry& chain, const ShapeDef& def,
                               std::string* error) {
    std::string problem = ValidateChain(chain);
    if (problem.empty()) problem = ValidateShapeDef(def);
    if (!problem.empty()) return impl_->Fail(problem, error);
    std::vector<b2Vec2> points;
    points.reserve(chain.vertices.size());
    for (Vec2 v : chain.vertices)
        points.push_back(ToB2(v + chain.offset));
    std::unique_ptr<b2Shape> front = MakeChain(points, chain.loop);
    std::unique_ptr<b2Shape> back;
    if (!chain.oneSided) {
        std::reverse(points.begin(), points.end());
        back = MakeChain(points, chain.loop);
    }
    return impl_->AddShape(body, ShapeKind::Chain, std::move(front), std::move(back), def,
                           chain.loop, error);
}

void PhysicsWorld::DestroyShape(ShapeId id) {
    ShapeRecord* shape = impl_->Shape(id);
    if (!shape) return;
    Impl::DestroyFixtures(*shape);
    BodyRecord* body = impl_->Body(shape->body);
    impl_->shapes.Erase(id.value);
    if (!body) return;
    std::erase(body->shapes, id);
    Impl::ApplyMass(*body);
}

bool PhysicsWorld::IsAlive(ShapeId id) const {
    return impl_->Shape(id) != nullptr;
}

BodyId PhysicsWorld::GetBody(ShapeId id) const {
    const ShapeRecord* shape = impl_->Shape(id);
    return shape ? shape->body : BodyId{};
}

ShapeKind PhysicsWorld::GetKind(ShapeId id) const {
    const ShapeRecord* shape = impl_->Shape(id);
    return shape ? shape->kind : ShapeKind::Circle;
}

bool PhysicsWorld::IsSensor(ShapeId id) const {
    const ShapeRecord* shape = impl_->Shape(id);
    return shape && shape->def.isSensor;
}

bool PhysicsWorld::IsEnabled(ShapeId id) const {
    const ShapeRecord* shape = impl_->Shape(id);
    return shape && shape->def.enabled;
}

void PhysicsWorld::SetEnabled(ShapeId id, bool enabled) {
    ShapeRecord* shape = impl_->Shape(id);
    if (!shape || shape->def.enabled == enabled) return;
    BodyRecord& body = *impl_->Body(shape->body);
    shape->def.enabled = enabled;
    // The solver has no per-fixture switch; a fixture that is not there touches nothing.
    if (enabled) {
        impl_->CreateFixtures(id, *shape, body.body);
    } else {
        Impl::DestroyFixtures(*shape);
    }
    Impl::ApplyMass(body);
}

float PhysicsWorld::GetFriction(ShapeId id) const {
    const ShapeRecord* shape = impl_->Shape(id);
    return shape ? shape->def.friction : 0.0f;
}

void PhysicsWorld::SetFriction(ShapeId id, float friction) {
    ShapeRecord* shape = impl_->Shape(id);
    if (!shape || !Accept(Finite(friction) && friction >= 0.0f, "friction")) return;
    shape->def.friction = friction;
    impl_->ForEachFixture(*shape, [friction](b2Fixture& f) { f.SetFriction(friction); });
    // Touching contacts mix friction once; refresh them.
    if (BodyRecord* body = impl_->Body(shape->body)) {
        for (b2ContactEdge* e = body->body->GetContactList(); e; e = e->next) {
            e->contact->ResetFriction();
        }
    }
}

float PhysicsWorld::GetBounciness(ShapeId id) const {
    const ShapeRecord* shape = impl_->Shape(id);
    return shape ? shape->def.bounciness : 0.0f;
}

void PhysicsWorld::SetBounciness(ShapeId id, float bounciness) {
    ShapeRecord* shape = impl_->Shape(id);
    if (!shape || !Accept(Finite(bounciness) && bounciness >= 0.0f, "bounciness")) return;
    shape->def.bounciness = bounciness;
    impl_->ForEachFixture(*shape, [bounciness](b2Fixture& f) { f.SetRestitution(bounciness); });
    if (BodyRecord* body = impl_->Body(shape->body)) {
        for (b2ContactEdge* e = body->body->GetContactList(); e; e = e->next) {
            e->contact->ResetRestitution();
        }
    }
}

std::uint64_t PhysicsWorld::GetShapeUserData(ShapeId id) const {
    const ShapeRecord* shape = impl_->Shape(id);
    return shape ? shape->def.userData : 0;
}

void PhysicsWorld::SetShapeUserData(ShapeId id, std::uint64_t userData) {
    if (ShapeRecord* shape = impl_->Shape(id)) shape->def.userData = userData;
}

// --- queries

std::vector<ShapeId> PhysicsWorld::OverlapPoint(Vec2 point) const {
    struct Query : b2QueryCallback {
        b2Vec2 point;
        std::vector<ShapeId> found;
        bool ReportFixture(b2Fixture* fixture) override {
            if (fixture->TestPoint(point)) found.push_back(ShapeId{fixture->GetUserData().pointer});
            return true;
        }
    } query;
    if (!Finite(point)) return {};
    query.point = ToB2(point);
    b2AABB box;
    const b2Vec2 margin(0.001f, 0.001f);
    box.lowerBound = query.point - margin;
    box.upperBound = query.point + margin;
    impl_->world.QueryAABB(&query, box);
    std::sort(query.found.begin(), query.found.end());
    query.found.erase(std::unique(query.found.begin(), query.found.end()), query.found.end());
    return query.found;
}

ShapeOutline PhysicsWorld::GetShapeOutline(ShapeId id) const {
    ShapeOutline outline;
    const ShapeRecord* shape = impl_->Shape(id);
    if (!shape) return outline;
    const b2Transform& xf = impl_->Body(shape->body)->body->GetTransform();
    outline.shape = id;
    outline.body = shape->body;
    outline.kind = shape->kind;
    outline.closed = shape->closed;
    outline.isSensor = shape->def.isSensor;
    outline.enabled = shape->def.enabled;
    const b2Shape* proto = shape->prototypes[0].get();
    switch (proto->GetType()) {
        case b2Shape::e_circle: {
            const auto* circle = static_cast<const b2CircleShape*>(proto);
            outline.center = FromB2(b2Mul(xf, circle->m_p));
            outline.radius = circle->m_radius;
            for (int i = 0; i < kCircleOutlineSegments; ++i) {
                float a = 2.0f * kPi * static_cast<float>(i) / kCircleOutlineSegments;
                outline.points.push_back(outline.center +
                                         Vec2{std::cos(a), std::sin(a)} * outline.radius);
            }
            break;
        }
        case b2Shape::e_polygon: {
            const auto* polygon = static_cast<const b2PolygonShape*>(proto);
            for (int i = 0; i < polygon->m_count; ++i) {
                outline.points.push_back(FromB2(b2Mul(xf, polygon->m_vertices[i])));
            }
            break;
        }
        case b2Shape::e_chain: {
            const auto* chain = static_cast<const b2ChainShape*>(proto);
            // A loop repeats its first vertex at the end; the outline's `closed` says as much.
            int count = shape->closed ? chain->m_count - 1 : chain->m_count;
            for (int i = 0; i < count; ++i) {
                outline.points.push_back(FromB2(b2Mul(xf, chain->m_vertices[i])));
            }
            break;
        }
        default:
            break;
    }
    return outline;
}

}  // namespace engine
