#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A run of whole pixels [x0, x1) on row y.
struct PixelSpan {
    int y = 0;
    int x0 = 0;
    int x1 = 0;
};

// The pixels of a polygon (even-odd rule), rows top to bottom: a pixel belongs to the polygon
// when its centre does, the same rule the GPU backends use for triangles. Rows outside
// [minY, maxY) are skipped. This is how the software backend fills shapes, because its
// triangle filler scans the whole bounding box of every triangle, and the long slivers of a
// triangulated ground cost it a hundred times the area they cover.
void ScanlineSpans(std::span<const Vec2> polygon, int minY, int maxY, std::vector<PixelSpan>& out);

}  // namespace engine
