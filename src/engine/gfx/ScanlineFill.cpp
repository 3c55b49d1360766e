#include "engine/gfx/ScanlineFill.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ScanlineSpans(std::span<const Vec2> polygon, int minY, int maxY, std::vector<PixelSpan>& out) {
    out.clear();
    const std::size_t n = polygon.size();
    if (n < 3) return;
    struct Edge {
        float yTop, yBottom, xAtTop, slope;  // x = xAtTop + (y - yTop) * slope
    };
    std::vector<Edge> edges;
    edges.reserve(n);
    float top = INFINITY, bottom = -INFINITY;
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 a = polygon[i], b = polygon[(i + 1) % n];
        if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) ||
            !std::isfinite(b.y))
            return;
        if (a.y == b.y) continue;  // horizontal edges never cross a row centre
        if (a.y > b.y) std::swap(a, b);
        edges.push_back({a.y, b.y, a.x, (b.x - a.x) / (b.y - a.y)});
        top = std::min(top, a.y);
        bottom = std::max(bottom, b.y);
    }
    if (edges.empty()) return;
    // Rows whose centre y + 0.5 lies in [top, bottom).
    int y0 = int(std::clamp(std::ceil(top - 0.5f), float(minY), float(maxY)));
    int y1 = int(std::clamp(std::ceil(bottom - 0.5f), float(minY), float(maxY)));
    if (y0 >= y1) return;

    std::sort(edges.begin(), edges.end(),
              [](const Edge& a, const Edge& b) { return a.yTop < b.yTop; });
    std::vector<const Edge*> active;
    std::vector<float> xs;
    std::size_t next = 0;
    for (int y = y0; y < y1; ++y) {
        const float yc = float(y) + 0.5f;
        while (next < edges.size() && edges[next].yTop <= yc)
            active.push_back(&edges[next++]);
        // Half-open in y so a vertex shared by two edges counts once.
        std::erase_if(active, [yc](const Edge* e) { return e->yBottom <= yc; });
        xs.clear();
        for (const Edge* e : active) {
            if (e->yTop <= yc) xs.push_back(e->xAtTop + (yc - e->yTop) * e->slope);
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
            // Far outside any target, and safe to turn into int.
            constexpr float kFar = 1 << 24;
            int xa = int(std::ceil(std::clamp(xs[k], -kFar, kFar) - 0.5f));
            int xb = int(std::ceil(std::clamp(xs[k + 1], -kFar, kFar) - 0.5f));
            if (xb > xa) out.push_back({y, xa, xb});
        }
    }
}

}  // namespace engine
