#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

// Checks of shape geometry before it reaches the solver, which would otherwise assert or
// quietly replace a bad shape. Each returns an empty string when the geometry is sound,
// otherwise what is wrong with it.
std::string ValidateCircle(const CircleGeometry& circle);
std::string ValidateBox(const BoxGeometry& box);
// On success `counterClockwise` (if given) receives the vertices in counter-clockwise order.
std::string ValidatePolygon(const PolygonGeometry& polygon,
                            std::vector<Vec2>* counterClockwise = nullptr);
std::string ValidateChain(const ChainGeometry& chain);

}  // namespace engine
