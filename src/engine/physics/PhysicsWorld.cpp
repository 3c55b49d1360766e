// The world and its step. Bodies, shapes, contacts and queries each have a file of their own.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_impl;

// Hands `ok` back unchanged, so a setter can test and log in one condition.
bool physics_impl::Accept(bool ok, const char* what) {
    if (!ok) DebugLog(std::string("physics: ignored non-finite or negative ") + what);
    return ok;
}

PhysicsWorld::Impl::Impl(Vec2 gravity) : world(ToB2(gravity)), listener(*this) {
    world.SetContactListener(&listener);
}

// Unhooked before the members are destroyed, so the solver is not left pointing at a listener that
// is gone.
PhysicsWorld::Impl::~Impl() {
    world.SetContactListener(nullptr);
}

// Gives the highest factor among the solid surfaces touched: 0.5 and 1.5 together give 1.5. No
// value means that nothing is touched, which differs from a factor of 0.
std::optional<float> PhysicsWorld::Impl::SurfaceRolling(const b2Body& body) const {
    std::optional<float> factor;
    for (const b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) {
        b2Contact* c = edge->contact;
        b2Fixture* a = c->GetFixtureA();
        b2Fixture* b = c->GetFixtureB();
        if (!c->IsTouching() || a->IsSensor() || b->IsSensor()) continue;
        b2Fixture* other = a->GetBody() == &body ? b : a;
        const ShapeRecord* shape = Shape(ShapeOf(*other));
        factor = std::max(factor.value_or(0.0f), shape ? shape->def.rollingResistance : 1.0f);
    }
    return factor;
}

void PhysicsWorld::Impl::ApplyRollingToAll(float dt) {
    bodies.ForEach([this, dt](std::uint64_t, BodyRecord& record) {
        b2Body* body = record.body;
        const RollingParams& own = record.rolling;
        if (own.resistance <= 0.0f && own.drag <= 0.0f && own.restSpeed <= 0.0f) return;
        if (body->GetType() != b2_dynamicBody || !body->IsEnabled() || !body->IsAwake()) {
            record.rollingState = {};
            return;
        }
        const std::optional<float> surface = SurfaceRolling(*body);
        // Scales a copy, or the factor would pile up in the record step after step. A resistance
        // of 0.2 on a surface of 1.5 acts as 0.3; restSpeed is not scaled.
        RollingParams p = own;
        p.resistance *= surface.value_or(1.0f);
        p.drag *= surface.value_or(1.0f);
        RollingVelocity before{FromB2(body->GetLinearVelocity()), body->GetAngularVelocity()};
        RollingVelocity after =
            ApplyRolling(before, p, record.rollingState, surface.has_value(), dt);
        // Box2D's setters wake a body given a nonzero velocity, so they are called only for a real
        // change.
        if (after.linear != before.linear) body->SetLinearVelocity(ToB2(after.linear));
        if (after.angular != before.angular) body->SetAngularVelocity(after.angular);
    });
}

PhysicsWorld::PhysicsWorld(Vec2 gravity) : impl_(std::make_unique<Impl>(gravity)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vec2 gravity) {
    if (Accept(Finite(gravity), "gravity")) impl_->world.SetGravity(ToB2(gravity));
}

Vec2 PhysicsWorld::Gravity() const {
    return FromB2(impl_->world.GetGravity());
}

// Old events are dropped even when `dt` is refused, so they are not read twice. Sweep starts must
// be recorded before the solver moves the bodies; the sensor check follows the move, and Collect
// comes last to gather the step's events.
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

// The two lists trade buffers, so the caller's emptied one serves the next step without a new
// allocation.
void PhysicsWorld::TakeEvents(std::vector<ContactEvent>& into) {
    into.clear();
    into.swap(impl_->events);
}

// Leaves the world a list with no buffer, so later events have to allocate again.
std::vector<ContactEvent> PhysicsWorld::TakeEvents() {
    std::vector<ContactEvent> out;
    out.swap(impl_->events);
    return out;
}

}  // namespace engine
