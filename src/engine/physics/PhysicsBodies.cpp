// Bodies of the physics world: creation, motion, mass and rolling.
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_impl;

namespace {

// Mass, centre and inertia about the body origin of the body's non-sensor fixtures, each
// with its own density or, with `unitDensity`, all with density 1.
b2MassData SumMass(b2Body* body, bool unitDensity) {
    b2MassData total{};
    total.center.SetZero();
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        // Sensors only detect, so they add no weight.
        if (f->IsSensor()) continue;
        float density = unitDensity ? 1.0f : f->GetDensity();
        if (density <= 0.0f) continue;
        b2MassData part;
        f->GetShape()->ComputeMass(&part, density);
        total.mass += part.mass;
        // Centres are summed weighted by mass and divided by the total at the end: mass 1 at x = 0
        // and mass 3 at x = 4 give 12 / 4 = 3.
        total.center += part.mass * part.center;
        // ComputeMass gives inertia about the body origin for each shape, so the parts can simply
        // be added.
        total.I += part.I;
    }
    if (total.mass > 0.0f) total.center *= 1.0f / total.mass;
    return total;
}

}  // namespace

// Derives Box2D's mass data and the roll radius from the record's explicit mass and the fixtures.
// It has to run again after whatever makes Box2D recompute the mass by itself, such as a change of
// type or of fixed rotation, or the explicit mass would be lost.
void PhysicsWorld::Impl::ApplyMass(BodyRecord& record) {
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
        // Shapes that weigh nothing still have an outline, so density 1 gives a centre and a
        // distribution to scale.
        if (shapes.mass <= 0.0f) shapes = SumMass(body, true);
        b2MassData data;
        data.mass = mass;
        data.center = shapes.mass > 0.0f ? shapes.center : b2Vec2(0.0f, 0.0f);
        // Inertia grows in proportion to mass: shapes of mass 2 and inertia 3 under an explicit
        // mass of 4 get inertia 6. SetMassData expects it about the body origin, which is how
        // SumMass adds it up.
        data.I = shapes.mass > 0.0f ? shapes.I * (mass / shapes.mass) : 0.0f;
        body->SetMassData(&data);
    }
    mass = body->GetMass();
    // A solid disc has inertia m * r^2 / 2, so solving for r gives its true radius: mass 2 and
    // inertia 0.25 give sqrt(0.25) = 0.5. Other shapes get the radius of the disc with the same
    // mass and inertia; without mass or inertia it is 0.
    const float inertia = CentroidalInertia(*body);
    record.rolling.rollRadius =
        mass > 0.0f && inertia > 0.0f ? std::sqrt(2.0f * inertia / mass) : 0.0f;
}

// Each value is checked on its own, and one that is turned down leaves the b2BodyDef default in
// place: zero, or 1 for the gravity scale.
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
    if (Accept(NonNegative(def.linearDamping), "linear damping")) {
        bd.linearDamping = def.linearDamping;
    }
    if (Accept(NonNegative(def.angularDamping), "angular damping")) {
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
    // A mass that is not finite counts as 0, which means the shapes' densities decide.
    record.explicitMass = Finite(def.mass) ? def.mass : 0.0f;
    // With 0 as the first argument std::max turns NaN into 0 as well as negative values, because a
    // comparison with NaN is false.
    record.rolling.resistance = std::max(0.0f, def.rollingResistance);
    record.rolling.drag = std::max(0.0f, def.rollingDrag);
    record.rolling.restSpeed = std::max(0.0f, def.restSpeed);
    record.rolling.restTime = std::max(0.0f, def.restTime);
    // The record goes in first because the Box2D body must carry its handle from the moment it is
    // created.
    const BodyId id{impl_->bodies.Insert(std::move(record))};
    bd.userData.pointer = impl_->Tag(id.value);
    // The local record has been moved from, so the stored one is used from here on.
    BodyRecord& body = *impl_->Body(id);
    body.body = impl_->world.CreateBody(&bd);
    // There are no fixtures yet, so a dynamic body without an explicit mass starts at mass 1 with
    // no inertia.
    Impl::ApplyMass(body);
    return id;
}

void PhysicsWorld::DestroyBody(BodyId id) {
    BodyRecord* body = impl_->Body(id);
    if (!body) return;
    // Box2D destroys the fixtures along with the body, which leaves just the records to erase.
    // They go afterwards, once EndContact has read the shape ids from the fixtures.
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

// The ids are a snapshot, so a caller may destroy bodies while walking the list.
std::vector<BodyId> PhysicsWorld::Bodies() const {
    std::vector<BodyId> out;
    out.reserve(impl_->bodies.Size());
    impl_->bodies.ForEach([&out](std::uint64_t h, const BodyRecord&) { out.push_back({h}); });
    return out;
}

std::vector<ShapeId> PhysicsWorld::Shapes(BodyId id) const {
    return With(impl_->Body(id), &BodyRecord::shapes);
}

BodyType PhysicsWorld::GetType(BodyId id) const {
    return With(impl_->B2(id), [](const b2Body& b) { return FromB2(b.GetType()); });
}

// Box2D stops a body that becomes static by itself, so zeroVelocity matters for changes between
// kinematic and dynamic. ApplyMass comes last because Box2D's SetType resets the mass to the
// shapes' own.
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

// --- motion

Vec2 PhysicsWorld::GetPosition(BodyId id) const {
    return With(impl_->B2(id), [](const b2Body& b) { return FromB2(b.GetPosition()); });
}

float PhysicsWorld::GetAngle(BodyId id) const {
    return With(impl_->B2(id), [](const b2Body& b) { return b.GetAngle() * kRadToDeg; });
}

// Position and angle are taken together or not at all. This is a jump: Box2D does not sweep the
// path between, and the velocity stays as it was.
void PhysicsWorld::SetTransform(BodyId id, Vec2 position, float angle) {
    BodyRecord* body = impl_->Body(id);
    if (!body || !Accept(Finite(position) && Finite(angle), "transform")) return;
    body->body->SetTransform(ToB2(position), angle * kDegToRad);
    // A sleeping body moved into the air must not hang there, nor one moved onto a
    // sleeping body be missed by it.
    impl_->WakeOverlapping(*body->body);
    body->rollingState = {};
}

// Goes through SetTransform to get the same check, waking and rolling reset; the current angle is
// read first and passed back in degrees.
void PhysicsWorld::SetPosition(BodyId id, Vec2 position) {
    if (b2Body* b = impl_->B2(id)) SetTransform(id, position, b->GetAngle() * kRadToDeg);
}

// This is the centre of mass, which differs from GetPosition when the shapes' weight is not
// centred on the body origin.
Vec2 PhysicsWorld::GetWorldCenter(BodyId id) const {
    return With(impl_->B2(id), [](const b2Body& b) { return FromB2(b.GetWorldCenter()); });
}

Vec2 PhysicsWorld::GetLinearVelocity(BodyId id) const {
    return With(impl_->B2(id), [](const b2Body& b) { return FromB2(b.GetLinearVelocity()); });
}

// Box2D ignores this on a static body and wakes a sleeping one when the velocity is not zero.
void PhysicsWorld::SetLinearVelocity(BodyId id, Vec2 v) {
    WithValid(impl_->B2(id), Finite(v), "velocity", &b2Body::SetLinearVelocity, ToB2(v));
}

float PhysicsWorld::GetAngularVelocity(BodyId id) const {
    return With(impl_->B2(id), [](const b2Body& b) { return b.GetAngularVelocity() * kRadToDeg; });
}

void PhysicsWorld::SetAngularVelocity(BodyId id, float degreesPerSecond) {
    WithValid(impl_->B2(id), Finite(degreesPerSecond), "angular velocity",
              &b2Body::SetAngularVelocity, degreesPerSecond * kDegToRad);
}

// Changes the velocity at once by impulse / mass, without spin: (6, 0) on mass 2 adds 3 units/s.
// The final true wakes a sleeping body.
void PhysicsWorld::ApplyLinearImpulse(BodyId id, Vec2 impulse) {
    WithValid(impl_->B2(id), Finite(impulse), "impulse", &b2Body::ApplyLinearImpulseToCenter,
              ToB2(impulse), true);
}

void PhysicsWorld::ApplyForce(BodyId id, Vec2 force) {
    WithValid(impl_->B2(id), Finite(force), "force", &b2Body::ApplyForceToCenter, ToB2(force),
              true);
}

// --- settings

float PhysicsWorld::GetLinearDamping(BodyId id) const {
    return With(impl_->B2(id), &b2Body::GetLinearDamping);
}

// A negative damping would speed the body up, so it is turned down.
void PhysicsWorld::SetLinearDamping(BodyId id, float d) {
    WithValid(impl_->B2(id), NonNegative(d), "linear damping", &b2Body::SetLinearDamping, d);
}

float PhysicsWorld::GetAngularDamping(BodyId id) const {
    return With(impl_->B2(id), &b2Body::GetAngularDamping);
}

void PhysicsWorld::SetAngularDamping(BodyId id, float d) {
    WithValid(impl_->B2(id), NonNegative(d), "angular damping", &b2Body::SetAngularDamping, d);
}

float PhysicsWorld::GetGravityScale(BodyId id) const {
    return With(impl_->B2(id), &b2Body::GetGravityScale);
}

// Negative scales are allowed and make the body fall upwards. Box2D does not wake a sleeping body
// for this.
void PhysicsWorld::SetGravityScale(BodyId id, float scale) {
    WithValid(impl_->B2(id), Finite(scale), "gravity scale", &b2Body::SetGravityScale, scale);
}

bool PhysicsWorld::IsFixedRotation(BodyId id) const {
    return With(impl_->B2(id), &b2Body::IsFixedRotation);
}

// Box2D recomputes the mass from the shapes when the flag changes, so the explicit mass and the
// roll radius are applied again.
void PhysicsWorld::SetFixedRotation(BodyId id, bool fixed) {
    BodyRecord* body = impl_->Body(id);
    if (!body) return;
    body->body->SetFixedRotation(fixed);
    Impl::ApplyMass(*body);
}

bool PhysicsWorld::IsBullet(BodyId id) const {
    return With(impl_->B2(id), &b2Body::IsBullet);
}

void PhysicsWorld::SetBullet(BodyId id, bool bullet) {
    With(impl_->B2(id), &b2Body::SetBullet, bullet);
}

bool PhysicsWorld::IsAwake(BodyId id) const {
    return With(impl_->B2(id), &b2Body::IsAwake);
}

// Putting a body to sleep also clears its velocity and pending forces in Box2D.
void PhysicsWorld::SetAwake(BodyId id, bool awake) {
    With(impl_->B2(id), &b2Body::SetAwake, awake);
}

bool PhysicsWorld::IsBodyEnabled(BodyId id) const {
    return With(impl_->B2(id), &b2Body::IsEnabled);
}

void PhysicsWorld::SetBodyEnabled(BodyId id, bool enabled) {
    BodyRecord* body = impl_->Body(id);
    if (!body) return;
    body->body->SetEnabled(enabled);
    // Must follow SetEnabled, since WakeOverlapping does not look for neighbours of a disabled
    // body.
    if (enabled) impl_->WakeOverlapping(*body->body);
    body->rollingState = {};
}

// --- mass and rolling

void PhysicsWorld::SetMass(BodyId id, float mass) {
    BodyRecord* body = impl_->Body(id);
    if (!body || !Accept(Finite(mass), "mass")) return;
    // Anything from 0 down is stored as 0 and hands the mass back to the densities. On a body that
    // is not dynamic the value waits in the record until SetType makes it dynamic.
    body->explicitMass = mass > 0.0f ? mass : 0.0f;
    Impl::ApplyMass(*body);
}

float PhysicsWorld::GetMass(BodyId id) const {
    return With(impl_->B2(id), &b2Body::GetMass);
}

float PhysicsWorld::GetInertia(BodyId id) const {
    return With(impl_->B2(id), &Impl::CentroidalInertia);
}

// Both values must be valid or neither is stored, whereas CreateBody clamps negative ones to 0.
// Resistance 0.5 with drag 0.2 at speed 5 slows by 0.5 + 0.2 * 5 = 1.5 units/s^2.
void PhysicsWorld::SetRollingResistance(BodyId id, float resistance, float drag) {
    BodyRecord* body = impl_->Body(id);
    if (!body || !Accept(NonNegative(resistance) && NonNegative(drag), "rolling resistance")) {
        return;
    }
    body->rolling.resistance = resistance;
    body->rolling.drag = drag;
}

void PhysicsWorld::SetRestThreshold(BodyId id, float restSpeed, float restTime) {
    BodyRecord* body = impl_->Body(id);
    if (!body || !Accept(NonNegative(restSpeed) && NonNegative(restTime), "rest threshold")) {
        return;
    }
    body->rolling.restSpeed = restSpeed;
    body->rolling.restTime = restTime;
    // Progress towards rest made under the old threshold must not count for the new one.
    body->rollingState = {};
}

bool PhysicsWorld::IsTouchingSolid(BodyId id) const {
    return With(impl_->B2(id), &Impl::TouchingSolid);
}

std::uint64_t PhysicsWorld::GetBodyUserData(BodyId id) const {
    return With(impl_->Body(id), &BodyRecord::userData);
}

void PhysicsWorld::SetBodyUserData(BodyId id, std::uint64_t userData) {
    With(impl_->Body(id), [userData](BodyRecord& body) { body.userData = userData; });
}

}  // namespace engine
