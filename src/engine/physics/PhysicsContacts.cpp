// Contacts of the physics world: what the solver reports, sensors a bullet passed within a
// step, and waking what a change may now touch.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_impl;

namespace {

b2AABB ShapeBounds(const b2Shape& shape, const b2Transform& xf) {
    b2AABB total;
    // A default b2AABB is uninitialised, so child 0 fills it before the others are combined in; a
    // chain has one child per edge.
    shape.ComputeAABB(&total, xf, 0);
    for (int child = 1; child < shape.GetChildCount(); ++child) {
        b2AABB box;
        shape.ComputeAABB(&box, xf, child);
        total.Combine(box);
    }
    return total;
}

// The moving shape's pose is passed in, so it can be tried at places along its path where the
// solver never put its body.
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

// Box2D calls this while the world is locked, so it only records. The contact has not been solved
// yet, so the velocities are those of the approach.
void PhysicsWorld::Impl::Listener::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (fa->IsSensor() && fb->IsSensor()) return;
    Vec2 relativeVelocity, normal, point;
    if (!fa->IsSensor() && !fb->IsSensor()) {
        // Box2D's world normal points from fixture A to B, which matches the order of the sides
        // given to the tracker.
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        normal = FromB2(manifold.normal);
        // Two contact points, as under a box lying flat, are reduced to their midpoint: (0, 0) and
        // (2, 0) give (1, 0).
        int count = contact->GetManifold()->pointCount;
        point = count >= 2 ? FromB2(0.5f * (manifold.points[0] + manifold.points[1]))
                           : FromB2(manifold.points[0]);
        relativeVelocity =
            FromB2(fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity());
    }
    impl_.tracker.Begin(impl_.SideOf(fa), impl_.SideOf(fb), relativeVelocity, normal, point);
}

// Can also come outside a step, for instance when DestroyBody removes a touching body.
void PhysicsWorld::Impl::Listener::EndContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (fa->IsSensor() && fb->IsSensor()) return;
    impl_.tracker.End(impl_.ShapeOf(*fa), impl_.ShapeOf(*fb));
}

// User data is copied now, so an event can still name its owners after the shape or body is gone.
ContactSide PhysicsWorld::Impl::SideOf(b2Fixture* fixture) const {
    ContactSide side;
    side.shape = ShapeOf(*fixture);
    side.body = BodyOf(*fixture->GetBody());
    side.isSensor = fixture->IsSensor();
    if (const ShapeRecord* s = Shape(side.shape)) side.shapeUserData = s->def.userData;
    if (const BodyRecord* b = Body(side.body)) side.bodyUserData = b->userData;
    return side;
}

// Works on bounding boxes, so it may also wake a near neighbour that does not touch.
void PhysicsWorld::Impl::WakeOverlapping(b2Fixture& fixture) {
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

void PhysicsWorld::Impl::WakeOverlapping(b2Body& body) {
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        WakeOverlapping(*f);
}

// Has to run before the step, to keep the starting poses. The stored body pointers must stay valid
// until ReportSensorsPassedThrough has used them.
void PhysicsWorld::Impl::RecordSweepStarts() {
    sweepStarts.clear();
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        if (b->IsBullet() && b->GetType() == b2_dynamicBody && b->IsAwake() && b->IsEnabled()) {
            sweepStarts.push_back({b, b->GetTransform()});
        }
    }
}

// Runs after the step, because Box2D's continuous collision leaves sensors out. It moves each
// solid shape of a bullet along the straight line it travelled and looks for sensors met on the
// way.
void PhysicsWorld::Impl::ReportSensorsPassedThrough() {
    for (const SweepStart& start : sweepStarts) {
        b2Body* body = start.body;
        const b2Vec2 travel = body->GetPosition() - start.transform.p;
        const float distance = travel.Length();
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (f->IsSensor()) continue;
            const b2Shape& shape = *f->GetShape();
            b2AABB from = ShapeBounds(shape, start.transform);
            b2Vec2 size = from.upperBound - from.lowerBound;
            // Half the shape's smaller side, so neighbouring samples overlap: a ball of diameter 1
            // is tried every 0.5 units or closer. A shorter trip needs no samples between its
            // ends.
            const float spacing = 0.5f * std::min(size.x, size.y);
            if (spacing <= 0.0f || distance <= spacing) continue;
            // Only the position advances; the shape is swept with its starting rotation.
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
            // A chain sensor can be found once per edge. Sorting puts duplicates side by side for
            // std::unique; the order itself does not reach the events, which Collect sorts by
            // shape pair.
            std::sort(candidates.found.begin(), candidates.found.end());
            candidates.found.erase(std::unique(candidates.found.begin(), candidates.found.end()),
                                   candidates.found.end());
            const ShapeId self = ShapeOf(*f);
            for (b2Fixture* sensor : candidates.found) {
                const ShapeId other = ShapeOf(*sensor);
                // The tracker already holds this pair, so another Begin would count the same touch
                // twice.
                if (tracker.Has(self, other)) continue;
                // Overlapping at either end is the solver's to report.
                if (Overlaps(*sensor, shape, start.transform) || Overlaps(*sensor, shape, end)) {
                    continue;
                }
                // Distance 3 with spacing 0.5 gives 6 parts, so k runs from 1 to 5 and tries 0.5
                // to 2.5; both ends were tested above.
                const int samples = static_cast<int>(std::ceil(distance / spacing));
                for (int k = 1; k < samples; ++k) {
                    b2Transform at = end;
                    at.p = start.transform.p + (static_cast<float>(k) / samples) * travel;
                    if (Overlaps(*sensor, shape, at)) {
                        // Begin followed at once by End makes Collect hand out Enter and Exit for
                        // the same step. One hit is enough, hence the break.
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

}  // namespace engine
