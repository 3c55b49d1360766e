/*
 * Stretches a shape's outermost points past the view in two passes: one measures the bounding box,
 * the next moves the points lying on a reaching side.
 */
#include "engine/gfx/ShapeReach.h"

#include <algorithm>

#include "engine/gfx/SpriteRenderer.h"

namespace engine {

void ReachView(std::vector<Vec2>& points, const ShapeRenderer& shape, Vec2 viewMin, Vec2 viewMax,
               float beyond) {
    if (points.empty() ||
        !(shape.reachLeft || shape.reachRight || shape.reachDown || shape.reachUp))
        return;
    Vec2 lo = points[0], hi = points[0];
    for (Vec2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Points this close to a side are on it (a hundredth of a unit: content's own rounding).
    constexpr float kOnSide = 0.01f;
    // The box stays as measured while points move. Points only go outwards: with viewMin.x -10 and
    // beyond 1, a left point at -8 goes to -11, one at -15 stays.
    for (Vec2& p : points) {
        if (shape.reachLeft && p.x <= lo.x + kOnSide) p.x = std::min(p.x, viewMin.x - beyond);
        if (shape.reachRight && p.x >= hi.x - kOnSide) p.x = std::max(p.x, viewMax.x + beyond);
        if (shape.reachDown && p.y <= lo.y + kOnSide) p.y = std::min(p.y, viewMin.y - beyond);
        if (shape.reachUp && p.y >= hi.y - kOnSide) p.y = std::max(p.y, viewMax.y + beyond);
    }
}

}  // namespace engine
