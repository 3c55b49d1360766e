#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/gfx/ScreenRect.h"

namespace engine {

// Triangles as indexed points: three indices per triangle.
struct TriangleMesh {
    std::vector<Vec2> points;
    std::vector<std::uint32_t> indices;

    void Clear() {
        points.clear();
        indices.clear();
    }
    std::size_t TriangleCount() const { return indices.size() / 3; }
};

enum class LineJoin {
    Miter,  // sharp corners; corners sharper than the miter limit are rounded instead
    Round,
};

enum class LineCap {
    Butt,    // ends flat at the end points
    Round,   // half discs around the end points
    Square,  // flat, half a width past the end points
};

// Segments used for a circle of `radius` pixels so that the chord error stays under a quarter
// pixel; between 12 and 256.
int CircleSegments(float radius);

// Builders for the Renderer's shapes. Each clears `out` first. None of the builders emit
// overlapping triangles except the inner side of a join whose segments are shorter than the
// line is wide, so translucent strokes blend evenly.

// A thick line through `points`. Consecutive repeated points are ignored; a single point
// becomes a dot for round or square caps. Closed lines join the last point to the first.
void BuildStroke(std::span<const Vec2> points, float width, bool closed, LineJoin join, LineCap cap,
                 TriangleMesh& out);

void BuildCircle(Vec2 center, float radius, TriangleMesh& out);
// A ring centred on the circle of `radius`, `width` wide.
void BuildRing(Vec2 center, float radius, float width, TriangleMesh& out);
// The outline of a rectangle with round corners as a closed polygon, clockwise on screen.
// `radius` is clamped to half the shorter side.
void RoundedRectOutline(const ScreenRect& rect, float radius, std::vector<Vec2>& out);
void BuildRoundedRect(const ScreenRect& rect, float radius, TriangleMesh& out);

}  // namespace engine
