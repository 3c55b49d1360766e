#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine::test {

// Even-odd point-in-polygon, as the references of the fill and triangulation tests.
inline bool InPolygon(const std::vector<Vec2>& p, Vec2 q) {
    bool in = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        if ((p[i].y > q.y) != (p[j].y > q.y) &&
            q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x) {
            in = !in;
        }
    }
    return in;
}

}  // namespace engine::test
