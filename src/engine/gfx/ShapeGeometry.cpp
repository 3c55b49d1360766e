#include "engine/gfx/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kMaxChordError = 0.25f;
constexpr float kMiterLimit = 4.0f;  // miter length over half width

Vec2 Perp(Vec2 d) {
    return {-d.y, d.x};
}
std::uint32_t Add(TriangleMesh& m, Vec2 p) {
    m.points.push_back(p);
    return std::uint32_t(m.points.size() - 1);
}

void Tri(TriangleMesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    m.indices.push_back(a);
    m.indices.push_back(b);
    m.indices.push_back(c);
}

// Points on the arc of `radius` around `c` from direction `from` turning by `angle` radians
// (positive turns from x towards y), excluding the start point and including the end point.
void ArcPoints(Vec2 c, float radius, Vec2 from, float angle, TriangleMesh& m,
               std::vector<std::uint32_t>& ids) {
    int full = CircleSegments(radius);
    int steps = std::max(1, int(std::ceil(std::abs(angle) / (2.0f * kPi) * float(full))));
    float a0 = std::atan2(from.y, from.x);
    for (int i = 1; i <= steps; ++i) {
        float a = a0 + angle * float(i) / float(steps);
        ids.push_back(Add(m, c + Vec2{std::cos(a), std::sin(a)} * radius));
    }
}

// A fan from `hub` over the arc that starts at point `start` (at `from` * radius around c).
void ArcFan(TriangleMesh& m, std::uint32_t hub, std::uint32_t start, Vec2 c, float radius,
            Vec2 from, float angle) {
    std::vector<std::uint32_t> ids;
    ArcPoints(c, radius, from, angle, m, ids);
    std::uint32_t last = start;
    for (std::uint32_t id : ids) {
        Tri(m, hub, last, id);
        last = id;
    }
}

// Both sides of the line where it enters and leaves a point: l is on the +Perp(dir) side.
struct Section {
    std::uint32_t inL, inR, outL, outR;
};

}  // namespace

int CircleSegments(float radius) {
    if (!(radius > kMaxChordError)) return 12;
    float half = std::acos(1.0f - kMaxChordError / radius);
    int n = int(std::ceil(kPi / half));
    return std::clamp(n, 12, 256);
}

void BuildStroke(std::span<const Vec2> input, float width, bool closed, LineJoin join, LineCap cap,
                 TriangleMesh& out) {
    out.Clear();
    if (!(width > 0.0f) || !std::isfinite(width)) return;
    const float hw = width * 0.5f;

    std::vector<Vec2> p;
    p.reserve(input.size());
    for (Vec2 q : input) {
        if (!Finite(q)) continue;
        if (!p.empty() && (q - p.back()).LengthSquared() < 1e-8f) continue;
        p.push_back(q);
    }
    if (closed && p.size() > 1 && (p.front() - p.back()).LengthSquared() < 1e-8f) p.pop_back();
    if (p.size() < 3) closed = false;

    if (p.size() == 1) {
        if (cap == LineCap::Round) {
            BuildCircle(p[0], hw, out);
        } else if (cap == LineCap::Square) {
            std::uint32_t a = Add(out, p[0] + Vec2{-hw, -hw}), b = Add(out, p[0] + Vec2{hw, -hw});
            std::uint32_t c = Add(out, p[0] + Vec2{hw, hw}), d = Add(out, p[0] + Vec2{-hw, hw});
            Tri(out, a, b, c);
            Tri(out, a, c, d);
        }
        return;
    }
    if (p.empty()) return;

    const std::size_t n = p.size();
    const std::size_t segs = closed ? n : n - 1;
    std::vector<Vec2> dir(segs);
    std::vector<float> len(segs);
    for (std::size_t i = 0; i < segs; ++i) {
        Vec2 d = p[(i + 1) % n] - p[i];
        len[i] = d.Length();
        dir[i] = d / len[i];
    }

    std::vector<Section> sec(n);
    for (std::size_t i = 0; i < n; ++i) {
        const bool start = !closed && i == 0;
        const bool end = !closed && i == n - 1;
        if (start || end) {
            Vec2 d = start ? dir[0] : dir[segs - 1];
            Vec2 nrm = Perp(d);
            Vec2 base = p[i];
            if (cap == LineCap::Square) base += (start ? -d : d) * hw;
            std::uint32_t l = Add(out, base + nrm * hw), r = Add(out, base - nrm * hw);
            sec[i] = {l, r, l, r};
            if (cap == LineCap::Round) {
                std::uint32_t hub = Add(out, p[i]);
                // Half turn around the outside of the end, from one side to the other.
                if (start) {
                    ArcFan(out, hub, l, p[i], hw, nrm, kPi);
                } else {
                    ArcFan(out, hub, r, p[i], hw, -nrm, kPi);
                }
            }
            continue;
        }

        Vec2 d0 = dir[(i + segs - 1) % segs], d1 = dir[i % segs];
        float l0 = len[(i + segs - 1) % segs], l1 = len[i % segs];
        Vec2 n0 = Perp(d0), n1 = Perp(d1);
        float cross = Vec2::Cross(d0, d1);
        float dot = Vec2::Dot(d0, d1);
        if (std::abs(cross) < 1e-6f && dot > 0.0f) {
            std::uint32_t l = Add(out, p[i] + n0 * hw), r = Add(out, p[i] - n0 * hw);
            sec[i] = {l, r, l, r};
            continue;
        }
        // The line bends towards +Perp when cross > 0: that side is the inner one.
        const float s = cross >= 0.0f ? 1.0f : -1.0f;
        const float turn = std::acos(std::clamp(dot, -1.0f, 1.0f));
        Vec2 m = (n0 + n1).Normalized();
        // The half angle between the two normals; near zero when the line turns right back.
        const float cosHalf = Vec2::Dot(m, n0);
        const bool innerFits =
            cosHalf > 1e-3f &&
            hw * std::sqrt(std::max(0.0f, 1.0f - cosHalf * cosHalf)) / cosHalf <= std::min(l0, l1);

        if (join == LineJoin::Miter && innerFits && cosHalf * kMiterLimit >= 1.0f) {
            Vec2 off = m * (hw / cosHalf);
            std::uint32_t l = Add(out, p[i] + off), r = Add(out, p[i] - off);
            sec[i] = {l, r, l, r};
            continue;
        }

        // Round join: the outer side sweeps an arc from one segment's edge to the next.
        Vec2 outer0 = n0 * -s;
        std::uint32_t o0 = Add(out, p[i] + outer0 * hw);
        std::uint32_t o1;
        std::uint32_t hub;
        std::uint32_t in0, in1;
        if (innerFits) {
            // Both segments meet at one inner point; the fan from it closes the corner.
            Vec2 inner = m * (s * hw / cosHalf);
            hub = Add(out, p[i] + inner);
            in0 = in1 = hub;
        } else {
            // Too short to meet inside: the segments overlap there and the fan hangs off p.
            hub = Add(out, p[i]);
            in0 = Add(out, p[i] + n0 * (s * hw));
            in1 = Add(out, p[i] + n1 * (s * hw));
        }
        std::size_t before = out.points.size();
        ArcFan(out, hub, o0, p[i], hw, outer0, s * turn);
        o1 = std::uint32_t(out.points.size() - 1);
        if (out.points.size() == before) o1 = o0;
        if (s > 0.0f) {
            sec[i] = {in0, o0, in1, o1};
        } else {
            sec[i] = {o0, in0, o1, in1};
        }
    }

    for (std::size_t i = 0; i < segs; ++i) {
        const Section& a = sec[i];
        const Section& b = sec[(i + 1) % n];
        Tri(out, a.outL, a.outR, b.inR);
        Tri(out, a.outL, b.inR, b.inL);
    }
}

void BuildCircle(Vec2 center, float radius, TriangleMesh& out) {
    out.Clear();
    if (!(radius > 0.0f) || !std::isfinite(radius) || !Finite(center)) return;
    int segs = CircleSegments(radius);
    std::uint32_t hub = Add(out, center);
    for (int i = 0; i < segs; ++i) {
        float a = 2.0f * kPi * float(i) / float(segs);
        Add(out, center + Vec2{std::cos(a), std::sin(a)} * radius);
    }
    for (int i = 0; i < segs; ++i) {
        Tri(out, hub, std::uint32_t(1 + i), std::uint32_t(1 + (i + 1) % segs));
    }
}

void BuildRing(Vec2 center, float radius, float width, TriangleMesh& out) {
    out.Clear();
    if (!(width > 0.0f) || !std::isfinite(radius) || !std::isfinite(width) || !Finite(center))
        return;
    float outerR = radius + width * 0.5f;
    float innerR = radius - width * 0.5f;
    if (!(outerR > 0.0f)) return;
    if (innerR <= 0.0f) {
        BuildCircle(center, outerR, out);
        return;
    }
    int segs = CircleSegments(outerR);
    for (int i = 0; i < segs; ++i) {
        float a = 2.0f * kPi * float(i) / float(segs);
        Vec2 u{std::cos(a), std::sin(a)};
        Add(out, center + u * outerR);
        Add(out, center + u * innerR);
    }
    for (int i = 0; i < segs; ++i) {
        std::uint32_t o0 = std::uint32_t(2 * i), i0 = o0 + 1;
        std::uint32_t o1 = std::uint32_t(2 * ((i + 1) % segs)), i1 = o1 + 1;
        Tri(out, o0, o1, i1);
        Tri(out, o0, i1, i0);
    }
}

void RoundedRectOutline(const ScreenRect& rect, float radius, std::vector<Vec2>& out) {
    out.clear();
    if (rect.Empty() || !std::isfinite(rect.w) || !std::isfinite(rect.h)) return;
    float r =
        std::isfinite(radius) ? std::clamp(radius, 0.0f, std::min(rect.w, rect.h) * 0.5f) : 0.0f;
    if (r < 0.5f) {
        out = {{rect.x, rect.y},
               {rect.Right(), rect.y},
               {rect.Right(), rect.Bottom()},
               {rect.x, rect.Bottom()}};
        return;
    }
    int quarter = std::max(2, (CircleSegments(r) + 3) / 4);
    // Corner centres clockwise on screen from the top-left, each sweeping a quarter turn.
    const Vec2 centers[4] = {{rect.x + r, rect.y + r},
                             {rect.Right() - r, rect.y + r},
                             {rect.Right() - r, rect.Bottom() - r},
                             {rect.x + r, rect.Bottom() - r}};
    for (int c = 0; c < 4; ++c) {
        float a0 = kPi + float(c) * kPi * 0.5f;
        for (int i = 0; i <= quarter; ++i) {
            float a = a0 + kPi * 0.5f * float(i) / float(quarter);
            out.push_back(centers[c] + Vec2{std::cos(a), std::sin(a)} * r);
        }
    }
}

void BuildRoundedRect(const ScreenRect& rect, float radius, TriangleMesh& out) {
    out.Clear();
    RoundedRectOutline(rect, radius, out.points);
    const std::size_t n = out.points.size();
    if (n < 3) return;
    // Convex, so a fan from the centre is exact.
    std::uint32_t hub = Add(out, rect.Center());
    for (std::size_t i = 0; i < n; ++i) {
        Tri(out, hub, std::uint32_t(i), std::uint32_t((i + 1) % n));
    }
}

}  // namespace engine
