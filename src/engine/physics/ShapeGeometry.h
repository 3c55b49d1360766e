#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class ShapeKind : std::uint8_t { Circle, Box, Polygon, Chain };

// Shortest edge the solver accepts; vertices closer than this are rejected.
inline constexpr float kLinearSlop = 0.005f;
inline constexpr int kMaxPolygonVertices = 8;

// All geometry is in the body's local frame; `offset` moves the shape from the body origin.
struct CircleGeometry {
    float radius = 0.5f;
    Vec2 offset;
};

struct BoxGeometry {
    Vec2 halfExtents{0.5f, 0.5f};
    Vec2 offset;
    float angle = 0.0f;  // degrees, about the box centre
};

// A convex polygon of 3 to kMaxPolygonVertices vertices, either winding.
struct PolygonGeometry {
    std::vector<Vec2> vertices;
    Vec2 offset;
};

// A chain of edges that bodies slide across without catching on the joins.
// Two-sided by default. A one-sided chain only collides with shapes on the right-hand side of
// its direction of travel: list ground right to left, or a solid loop counter-clockwise.
// The free ends of an open chain are rounded, so nothing slips past a tip.
struct ChainGeometry {
    std::vector<Vec2> vertices;
    Vec2 offset;
    bool loop = false;  // the last vertex joins the first; do not repeat the first vertex
    bool oneSided = false;
};

}  // namespace engine
