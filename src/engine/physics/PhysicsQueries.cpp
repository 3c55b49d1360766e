// Queries of the physics world: which shapes hold a point, and each shape's outline.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_impl;

namespace {

constexpr int kCircleOutlineSegments = 24;

}  // namespace

// Works in two stages: the world's tree offers the fixtures whose boxes meet a tiny box around the
// point, then TestPoint decides on the real shape. A disabled shape has no fixtures, so it is not
// found.
std::vector<ShapeId> PhysicsWorld::OverlapPoint(Vec2 point) const {
    struct Query : b2QueryCallback {
        const Impl* impl = nullptr;
        b2Vec2 point;
        std::vector<ShapeId> found;
        bool ReportFixture(b2Fixture* fixture) override {
            if (fixture->TestPoint(point)) found.push_back(impl->ShapeOf(*fixture));
            // True asks for the next fixture; false would end the query at the first one.
            return true;
        }
    } query;
    query.impl = impl_.get();
    if (!Finite(point)) return {};
    query.point = ToB2(point);
    b2AABB box;
    // The margin only widens the choice of candidates, to a box 0.002 across; TestPoint still gets
    // the exact point.
    const b2Vec2 margin(0.001f, 0.001f);
    box.lowerBound = query.point - margin;
    box.upperBound = query.point + margin;
    impl_->world.QueryAABB(&query, box);
    // `unique` drops equal neighbours only, so the sort has to come first. It also frees the
    // result's order from that of the tree.
    std::sort(query.found.begin(), query.found.end());
    query.found.erase(std::unique(query.found.begin(), query.found.end()), query.found.end());
    return query.found;
}

// Reads the stored prototype and not the fixtures, so a disabled shape has an outline as well. An
// id that is not alive gives a default outline.
ShapeOutline PhysicsWorld::GetShapeOutline(ShapeId id) const {
    ShapeOutline outline;
    const ShapeRecord* shape = impl_->Shape(id);
    if (!shape) return outline;
    const b2Transform& xf = impl_->Body(shape->body)->body->GetTransform();
    outline.shape = id;
    outline.body = shape->body;
    outline.kind = shape->kind;
    outline.closed = shape->closed;
    // The second prototype is the same chain reversed; a one-sided chain leaves that slot null.
    outline.twoSided = shape->kind == ShapeKind::Chain && shape->prototypes[1] != nullptr;
    outline.isSensor = shape->def.isSensor;
    outline.enabled = shape->def.enabled;
    const b2Shape* proto = shape->prototypes[0].get();
    switch (proto->GetType()) {
        case b2Shape::e_circle: {
            const auto* circle = static_cast<const b2CircleShape*>(proto);
            outline.center = FromB2(b2Mul(xf, circle->m_p));
            outline.radius = circle->m_radius;
            for (int i = 0; i < kCircleOutlineSegments; ++i) {
                // Points lie 15 degrees apart: i = 6 gives a quarter turn, straight above the
                // centre. The body's angle moves the centre of an offset circle but does not turn
                // these points.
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
            // A loop of four corners is stored as five vertices, so four points come out.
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
