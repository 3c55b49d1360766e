// Shapes of the physics world: checked geometry, the solver's fixtures they become, materials.
#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/ShapeValidation.h"

namespace engine {

using namespace physics_impl;

namespace {

// Ties the constants used here to Box2D's own limits, so a library with other values fails the
// build. AddPolygon's fixed array has room for b2_maxPolygonVertices points and no more.
static_assert(kLinearSlop == b2_linearSlop);
static_assert(kMaxPolygonVertices == b2_maxPolygonVertices);

// Returns the first problem found, or an empty string. Bounciness has no upper limit here, while
// the material loader stops at 1.
std::string ValidateShapeDef(const ShapeDef& def) {
    if (!NonNegative(def.friction)) return "friction must be 0 or more";
    if (!NonNegative(def.bounciness)) return "bounciness must be 0 or more";
    if (!NonNegative(def.bounceThreshold)) return "bounce threshold must be 0 or more";
    if (!NonNegative(def.density)) return "density must be 0 or more";
    if (!NonNegative(def.rollingResistance)) return "rolling resistance must be 0 or more";
    return {};
}

// Needs at least two points for an open chain, since it reads v[1] and v[n - 2]; with four points
// the ghosts are v[1] and v[2]. Box2D copies the vertices, so the caller may change its vector
// afterwards.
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

}  // namespace

// Makes one fixture per prototype, with slot i of `fixtures` belonging to slot i of `prototypes`.
// Box2D clones the shape it is given, so the prototypes stay with the record and can make the
// fixtures again after a disable. Call it only while the slots are null: a pointer overwritten
// here could no longer be used to destroy its fixture. Callers follow it with ApplyMass.
void PhysicsWorld::Impl::CreateFixtures(ShapeId id, ShapeRecord& shape, b2Body* body) {
    for (std::size_t i = 0; i < shape.prototypes.size(); ++i) {
        if (!shape.prototypes[i]) continue;
        b2FixtureDef fd;
        fd.shape = shape.prototypes[i].get();
        fd.friction = shape.def.friction;
        fd.restitution = shape.def.bounciness;
        fd.restitutionThreshold = shape.def.bounceThreshold;
        // A sensor adds no mass to its body, whatever density its definition gives.
        fd.density = shape.def.isSensor ? 0.0f : shape.def.density;
        fd.isSensor = shape.def.isSensor;
        // Both fixtures of a two-sided chain carry the same shape id, so they count as one shape.
        fd.userData.pointer = Tag(id.value);
        shape.fixtures[i] = body->CreateFixture(&fd);
        WakeOverlapping(*shape.fixtures[i]);
    }
}

// Takes each slot by reference to null it, so a second call finds nothing to destroy.
void PhysicsWorld::Impl::DestroyFixtures(ShapeRecord& shape) {
    for (b2Fixture*& f : shape.fixtures) {
        if (f) f->GetBody()->DestroyFixture(f);
        f = nullptr;
    }
}

// Returns the null id, so a caller can log, fill `error` and leave in one statement. `error` may
// be null.
ShapeId PhysicsWorld::Impl::Fail(const std::string& message, std::string* error) const {
    DebugLog("physics: " + message);
    if (error) *error = message;
    return {};
}

// The body is checked before anything is stored, so a failure leaves no record behind. The record
// goes into the table before its fixtures are made because they carry the id that Insert gives. A
// shape that starts disabled is kept without fixtures until SetEnabled makes them from the
// prototypes.
ShapeId PhysicsWorld::Impl::AddShape(BodyId bodyId, ShapeKind kind, std::unique_ptr<b2Shape> front,
                                     std::unique_ptr<b2Shape> back, const ShapeDef& def,
                                     bool closed, std::string* error) {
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
    // A message left by an earlier failed call must not look like one from this call.
    if (error) error->clear();
    return id;
}

ShapeId PhysicsWorld::AddCircle(BodyId body, const CircleGeometry& circle, const ShapeDef& def,
                                std::string* error) {
    // Geometry is checked first and the definition only if that passes, so the caller hears of one
    // problem at a time. The other Add methods do the same.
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
    // Half extents of 0.5 and 0.5 give a square one unit wide. The angle is in degrees and turns
    // the box about its own offset, not about the body's origin.
    shape->SetAsBox(box.halfExtents.x, box.halfExtents.y, ToB2(box.offset), box.angle * kDegToRad);
    return impl_->AddShape(body, ShapeKind::Box, std::move(shape), nullptr, def, true, error);
}

ShapeId PhysicsWorld::AddPolygon(BodyId body, const PolygonGeometry& polygon, const ShapeDef& def,
                                 std::string* error) {
    std::vector<Vec2> ccw;
    // The points that come back in `ccw` are used from here on in place of the caller's.
    std::string problem = ValidatePolygon(polygon, &ccw);
    if (problem.empty()) problem = ValidateShapeDef(def);
    if (!problem.empty()) return impl_->Fail(problem, error);
    std::array<b2Vec2, b2_maxPolygonVertices> points;
    for (std::size_t i = 0; i < ccw.size(); ++i)
        points[i] = ToB2(ccw[i] + polygon.offset);
    auto shape = std::make_unique<b2PolygonShape>();
    shape->Set(points.data(), static_cast<int32>(ccw.size()));
    // Set builds a convex hull and may keep fewer vertices than it was given, so the finished
    // shape is checked as well as the input.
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
    // A Box2D chain collides on one side only, and its winding decides which. The same points in
    // reverse order make a second chain that covers the other side.
    if (!chain.oneSided) {
        std::reverse(points.begin(), points.end());
        back = MakeChain(points, chain.loop);
    }
    return impl_->AddShape(body, ShapeKind::Chain, std::move(front), std::move(back), def,
                           chain.loop, error);
}

// Fixtures go first, while the record that lists them still exists. The body is looked up before
// Erase because `shape` must not be used after it. The mass comes last, once the body no longer
// lists the shape.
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
    return With(impl_->Shape(id), &ShapeRecord::body);
}

ShapeKind PhysicsWorld::GetKind(ShapeId id) const {
    return With(impl_->Shape(id), &ShapeRecord::kind);
}

bool PhysicsWorld::IsSensor(ShapeId id) const {
    return With(impl_->Shape(id), [](const ShapeRecord& s) { return s.def.isSensor; });
}

bool PhysicsWorld::IsEnabled(ShapeId id) const {
    return With(impl_->Shape(id), [](const ShapeRecord& s) { return s.def.enabled; });
}

// Asking for the present state does nothing; enabling twice would otherwise add a second set of
// fixtures and lose track of the first. The mass is applied again as the body's fixtures have
// changed.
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
    return With(impl_->Shape(id), [](const ShapeRecord& s) { return s.def.friction; });
}

// The value goes into the definition as well as the fixtures. A disabled shape has no fixtures to
// change, and takes the new friction from the definition when it is enabled.
void PhysicsWorld::SetFriction(ShapeId id, float friction) {
    ShapeRecord* shape = impl_->Shape(id);
    if (!shape || !Accept(NonNegative(friction), "friction")) return;
    shape->def.friction = friction;
    Impl::ForEachFixture(*shape, [friction](b2Fixture& f) { f.SetFriction(friction); });
    // Touching contacts mix friction once; refresh them.
    if (BodyRecord* body = impl_->Body(shape->body)) {
        // This walks the contacts of the whole body, other shapes' included. That does no harm, as
        // a reset mixes the value again from the contact's own two fixtures.
        for (b2ContactEdge* e = body->body->GetContactList(); e; e = e->next) {
            e->contact->ResetFriction();
        }
    }
}

float PhysicsWorld::GetBounciness(ShapeId id) const {
    return With(impl_->Shape(id), [](const ShapeRecord& s) { return s.def.bounciness; });
}

void PhysicsWorld::SetBounciness(ShapeId id, float bounciness) {
    ShapeRecord* shape = impl_->Shape(id);
    if (!shape || !Accept(NonNegative(bounciness), "bounciness")) return;
    shape->def.bounciness = bounciness;
    Impl::ForEachFixture(*shape, [bounciness](b2Fixture& f) { f.SetRestitution(bounciness); });
    // Contacts hold a mixed restitution too, so those that already exist need the same refresh as
    // for friction.
    if (BodyRecord* body = impl_->Body(shape->body)) {
        for (b2ContactEdge* e = body->body->GetContactList(); e; e = e->next) {
            e->contact->ResetRestitution();
        }
    }
}

std::uint64_t PhysicsWorld::GetShapeUserData(ShapeId id) const {
    return With(impl_->Shape(id), [](const ShapeRecord& s) { return s.def.userData; });
}

// Only the record changes: the fixtures carry the shape's id and not this value.
void PhysicsWorld::SetShapeUserData(ShapeId id, std::uint64_t userData) {
    With(impl_->Shape(id), [userData](ShapeRecord& s) { s.def.userData = userData; });
}

}  // namespace engine
