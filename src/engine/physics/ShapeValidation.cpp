/*
 * Tests circles, boxes, polygons and chains for geometry the solver cannot take, and words the
 * first problem found as a message. Each check runs from cheap to costly, and later steps rely on
 * earlier ones: counts come before indexing, and finiteness before any comparison or sum. Only the
 * polygon check also produces data, a copy of the vertices wound counter-clockwise.
 */
#include "engine/physics/ShapeValidation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

bool AllFinite(const std::vector<Vec2>& points) {
    return std::all_of(points.begin(), points.end(), [](Vec2 p) { return Finite(p); });
}

std::string PointText(std::size_t index) {
    return "vertex " + std::to_string(index);
}

}  // namespace

std::string ValidateCircle(const CircleGeometry& circle) {
    // Finiteness goes first because a NaN radius compares false with everything and would slip
    // through the test for a positive radius.
    if (!std::isfinite(circle.radius) || !Finite(circle.offset)) return "circle is not finite";
    if (circle.radius <= 0.0f) return "circle radius must be positive";
    return {};
}

std::string ValidateBox(const BoxGeometry& box) {
    if (!Finite(box.halfExtents) || !Finite(box.offset) || !std::isfinite(box.angle)) {
        return "box is not finite";
    }
    // Thinner than the slop and the solver welds opposite corners together.
    if (box.halfExtents.x * 2.0f <= kLinearSlop || box.halfExtents.y * 2.0f <= kLinearSlop) {
        return "box is too thin";
    }
    return {};
}

std::string ValidatePolygon(const PolygonGeometry& polygon, std::vector<Vec2>* counterClockwise) {
    const std::vector<Vec2>& v = polygon.vertices;
    const std::size_t n = v.size();
    if (n < 3) return "polygon needs at least 3 vertices";
    if (n > static_cast<std::size_t>(kMaxPolygonVertices)) {
        return "polygon has more than " + std::to_string(kMaxPolygonVertices) + " vertices";
    }
    if (!AllFinite(v) || !Finite(polygon.offset)) return "polygon is not finite";
    // Compares every pair, not just neighbours, so a vertex that returns to an earlier one is
    // caught as well; with at most 8 vertices that is 28 pairs.
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (Vec2::Distance(v[i], v[j]) <= kLinearSlop) {
                return PointText(i) + " and " + PointText(j) + " of polygon coincide";
            }
        }
    }
    // The cross products add up to twice the signed area, positive for counter-clockwise order: a
    // unit square gives 2, or -2 when listed clockwise.
    float twiceArea = 0.0f;
    for (std::size_t i = 0; i < n; ++i)
        twiceArea += Vec2::Cross(v[i], v[(i + 1) % n]);
    if (std::fabs(twiceArea) <= 2.0f * kLinearSlop * kLinearSlop) return "polygon has no area";

    std::vector<Vec2> ccw = v;
    if (twiceArea < 0.0f) std::reverse(ccw.begin(), ccw.end());
    // Convex and simple: every turn goes left and the turns add up to one full circle
    // (a star turns left everywhere but goes round twice).
    float turning = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 e1 = ccw[(i + 1) % n] - ccw[i];
        Vec2 e2 = ccw[(i + 2) % n] - ccw[(i + 1) % n];
        float cross = Vec2::Cross(e1, e2);
        // Scaled by both edge lengths, the limit applies to the sine of the turn whatever the
        // polygon's size. Vertices on a straight line give a cross of 0 and pass.
        if (cross < -1e-4f * e1.Length() * e2.Length()) return "polygon is not convex";
        // The signed angle between consecutive edges: a square adds four quarter turns, 2 pi in
        // all, while a five-pointed star reaches 4 pi and fails below.
        turning += std::atan2(cross, Vec2::Dot(e1, e2));
    }
    if (std::fabs(turning - 2.0f * kPi) > 1e-2f) return "polygon is not simple";
    // Written only after every check has passed, and without the offset, which the caller still
    // has to apply.
    if (counterClockwise) *counterClockwise = std::move(ccw);
    return {};
}

std::string ValidateChain(const ChainGeometry& chain) {
    const std::vector<Vec2>& v = chain.vertices;
    const std::size_t n = v.size();
    if (chain.loop ? n < 3 : n < 2) {
        return chain.loop ? "loop chain needs at least 3 vertices"
                          : "chain needs at least 2 vertices";
    }
    if (!AllFinite(v) || !Finite(chain.offset)) return "chain is not finite";
    // Four vertices make three edges in an open chain and four in a loop, where the modulo leads
    // the last edge back to vertex 0.
    const std::size_t edges = chain.loop ? n : n - 1;
    for (std::size_t i = 0; i < edges; ++i) {
        std::size_t j = (i + 1) % n;
        if (Vec2::Distance(v[i], v[j]) <= kLinearSlop) {
            if (chain.loop && j == 0) {
                return "loop chain repeats its first vertex at the end (it closes by itself)";
            }
            return PointText(i) + " and " + PointText(j) + " of chain are too close";
        }
    }
    return {};
}

}  // namespace engine
