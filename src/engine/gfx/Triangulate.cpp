#include "engine/gfx/Triangulate.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct P {
    double x, y;
};

double Orient(P a, P b, P c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Whether a turn is so slight that the middle point adds nothing to the outline.
bool IsFlat(P a, P b, P c, double orient) {
    double ab = std::hypot(b.x - a.x, b.y - a.y);
    double bc = std::hypot(c.x - b.x, c.y - b.y);
    return std::abs(orient) <= 1e-9 * ab * bc;
}

bool Same(P a, P b) {
    return a.x == b.x && a.y == b.y;
}

// Point in the triangle (a, b, c) of positive orientation, edges included.
bool InTriangle(P p, P a, P b, P c) {
    return Orient(a, b, p) >= 0.0 && Orient(b, c, p) >= 0.0 && Orient(c, a, p) >= 0.0;
}

}  // namespace

void Triangulate(std::span<const Vec2> polygon, std::vector<std::uint32_t>& out) {
    out.clear();
    const std::size_t n = polygon.size();
    if (n < 3) return;
    out.reserve((n - 2) * 3);

    // Work in doubles with the polygon turned positive, so "convex" means Orient > 0.
    double area2 = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2& a = polygon[i];
        const Vec2& b = polygon[(i + 1) % n];
        area2 += double(a.x) * double(b.y) - double(b.x) * double(a.y);
    }
    const double sign = area2 < 0.0 ? -1.0 : 1.0;
    std::vector<P> pts(n);
    for (std::size_t i = 0; i < n; ++i)
        pts[i] = {double(polygon[i].x), sign * double(polygon[i].y)};

    std::vector<std::uint32_t> prev(n), next(n);
    for (std::size_t i = 0; i < n; ++i) {
        prev[i] = std::uint32_t((i + n - 1) % n);
        next[i] = std::uint32_t((i + 1) % n);
    }

    auto emit = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
    };
    auto unlink = [&](std::uint32_t v) {
        next[prev[v]] = next[v];
        prev[next[v]] = prev[v];
    };
    auto isEar = [&](std::uint32_t u, std::uint32_t v, std::uint32_t w) {
        P a = pts[u], b = pts[v], c = pts[w];
        double minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
        double minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
        for (std::uint32_t p = next[w]; p != u; p = next[p]) {
            P q = pts[p];
            if (q.x < minX || q.x > maxX || q.y < minY || q.y > maxY) continue;
            // A point that coincides with a corner (a polygon touching itself) cannot block.
            if (Same(q, a) || Same(q, b) || Same(q, c)) continue;
            if (InTriangle(q, a, b, c)) return false;
        }
        return true;
    };

    std::size_t remaining = n;
    std::uint32_t v = 0;
    std::size_t sinceClip = 0;
    while (remaining > 3) {
        std::uint32_t u = prev[v], w = next[v];
        double o = Orient(pts[u], pts[v], pts[w]);
        bool clip = false;
        if (IsFlat(pts[u], pts[v], pts[w], o)) {
            // Dropping a point on a straight run (or the tip of a zero-width spike) never
            // changes the outline, so it is always safe.
            clip = true;
        } else if (o > 0.0 && isEar(u, v, w)) {
            clip = true;
        } else if (sinceClip >= remaining) {
            // A whole lap without an ear: the input is not simple (or rounding bit us).
            // Clip the most convex corner so we still finish.
            std::uint32_t best = v;
            double bestO = -INFINITY;
            std::uint32_t c = v;
            for (std::size_t k = 0; k < remaining; ++k, c = next[c]) {
                double oc = Orient(pts[prev[c]], pts[c], pts[next[c]]);
                if (oc > bestO) {
                    bestO = oc;
                    best = c;
                }
            }
            v = best;
            u = prev[v];
            w = next[v];
            clip = true;
        }
        if (clip) {
            emit(u, v, w);
            unlink(v);
            --remaining;
            sinceClip = 0;
            // The neighbour before may have become an ear (or flat) now.
            v = u;
        } else {
            v = w;
            ++sinceClip;
        }
    }
    emit(prev[v], v, next[v]);
}

std::vector<std::uint32_t> Triangulate(std::span<const Vec2> polygon) {
    std::vector<std::uint32_t> out;
    Triangulate(polygon, out);
    return out;
}

}  // namespace engine
