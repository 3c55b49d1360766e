#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class ShapeRenderer;

// A shape as drawn in a view from `viewMin` to `viewMax` (world units): on each side the
// shape reaches (its `reachLeft`, `reachRight`, `reachDown`, `reachUp`), the points outermost
// on that side go on to `beyond` past the view's edge when the view goes past them. Ground,
// water or a backdrop that runs off the course so never ends inside the picture, however wide
// or tall the view; points inside the shape's ends stay where they are.
void ReachView(std::vector<Vec2>& points, const ShapeRenderer& shape, Vec2 viewMin, Vec2 viewMax,
               float beyond);

}  // namespace engine
