#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

// A shape in world space, for debug drawing. Circles also come as a polygon of points.
struct ShapeOutline {
    ShapeId shape;
    BodyId body;
    ShapeKind kind = ShapeKind::Circle;
    std::vector<Vec2> points;
    bool closed = true;     // false for an open chain
    bool twoSided = false;  // a chain that collides on both sides (two back-to-back chains)
    Vec2 center;            // circles only
    float radius = 0.0f;
    bool isSensor = false;
    bool enabled = true;
};

}  // namespace engine
