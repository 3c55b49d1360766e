#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Splits a simple polygon (convex or concave, either winding) into triangles by ear clipping.
// Returns indices into `polygon`, three per triangle, always (n - 2) triangles for n >= 3
// points. Collinear and repeated points are clipped as zero-area triangles, so a long flat run
// never turns into slivers across the shape. Self-intersecting input still terminates with
// n - 2 triangles, though they may then overlap.
std::vector<std::uint32_t> Triangulate(std::span<const Vec2> polygon);

// Same, writing into `out` (cleared first) so a caller can reuse its storage every frame.
void Triangulate(std::span<const Vec2> polygon, std::vector<std::uint32_t>& out);

}  // namespace engine
