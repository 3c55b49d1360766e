/*
 * Tests the triangle meshes built for strokes, circles, rings and rounded rectangles. The helpers
 * measure a mesh in two ways: its summed area is compared with a formula, and the number of
 * triangles over a sample point is compared with that point's distance from the line. Each test
 * passes one mesh through call after call, so a builder has to replace what the mesh held before.
 */
#include "engine/gfx/ShapeGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// Coordinates are widened before subtracting to keep precision, and the absolute value makes
// winding order irrelevant.
double TriArea(Vec2 a, Vec2 b, Vec2 c) {
    return 0.5 * std::abs((double(b.x) - a.x) * (double(c.y) - a.y) -
                          (double(b.y) - a.y) * (double(c.x) - a.x));
}

// Overlapping triangles are each added in full, so double coverage shows up as too much area.
double MeshArea(const TriangleMesh& m) {
    double s = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        s +=
            TriArea(m.points[m.indices[i]], m.points[m.indices[i + 1]], m.points[m.indices[i + 2]]);
    }
    return s;
}

void ExpectWellFormed(const TriangleMesh& m) {
    // MeshArea and Covering ignore one or two leftover indices, so an incomplete triangle would
    // only be noticed here.
    EXPECT_EQ(m.indices.size() % 3, 0u);
    for (std::uint32_t i : m.indices)
        ASSERT_LT(i, m.points.size());
    for (Vec2 p : m.points)
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

// Counts the triangles over q. It is inside when the three edge tests do not differ in sign: for
// (0,0), (10,0), (0,10) and q = (2,2) they give 20, 60 and 20. A zero means q is on an edge line,
// so a point on an edge shared by two triangles counts twice.
int Covering(const TriangleMesh& m, Vec2 q) {
    int hits = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vec2 a = m.points[m.indices[i]], b = m.points[m.indices[i + 1]],
             c = m.points[m.indices[i + 2]];
        auto side = [](Vec2 u, Vec2 v, Vec2 w) {
            return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x);
        };
        float d1 = side(a, b, q), d2 = side(b, c, q), d3 = side(c, a, q);
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        // A triangle collapsed to one point gives three zeros for any q and would count everywhere
        // without the area check.
        if (!(neg && pos) && TriArea(a, b, c) > 1e-9) ++hits;
    }
    return hits;
}

// Needs at least one point, since the open segment count is size minus one, and no equal
// neighbours, since their squared length is a divisor.
float DistanceToPolyline(const std::vector<Vec2>& p, bool closed, Vec2 q) {
    float best = 1e30f;
    std::size_t segs = closed ? p.size() : p.size() - 1;
    for (std::size_t i = 0; i < segs; ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()];
        Vec2 ab = b - a;
        // Clamping keeps the nearest point on the segment: from (0,0) to (100,0) with q =
        // (130,40), t goes from 1.3 to 1 and the distance is 50.
        float t = std::clamp(Vec2::Dot(q - a, ab) / ab.LengthSquared(), 0.0f, 1.0f);
        best = std::min(best, Vec2::Distance(q, a + ab * t));
    }
    return best;
}

TEST(BuildStroke, AreaOfSimpleStrokes) {
    constexpr float kPiF = 3.14159265f;
    struct Case {
        std::string name;
        std::vector<Vec2> points;
        bool closed;
        LineJoin join;
        LineCap cap;
        double area;
        double tolerance;
    };
    // With half a width of 5, square caps lengthen the segment to 110 and two round caps add one
    // circle of radius 5. The closed square is a 110 square less a 90 one, 4000. Cases with arcs
    // have a wide tolerance because arcs are made of straight pieces.
    const float w = 10.0f;
    const std::vector<Vec2> square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const std::vector<Case> cases = {
        {"butt_segment",
         {{0, 0}, {100, 0}},
         false,
         LineJoin::Round,
         LineCap::Butt,
         100.0 * w,
         1e-3},
        {"square_caps",
         {{0, 0}, {100, 0}},
         false,
         LineJoin::Round,
         LineCap::Square,
         110.0 * w,
         1e-3},
        {"round_caps",
         {{0, 0}, {100, 0}},
         false,
         LineJoin::Round,
         LineCap::Round,
         100.0 * w + kPiF * 25.0,
         4.0},
        {"collinear_points",
         {{0, 0}, {30, 0}, {60, 0}, {100, 0}},
         false,
         LineJoin::Miter,
         LineCap::Butt,
         100.0 * w,
         1e-3},
        {"closed_square_miter", square, true, LineJoin::Miter, LineCap::Butt,
         110.0 * 110.0 - 90.0 * 90.0, 1e-2},
        // Rounded outside corners lose (4 - pi) r^2 against the mitred ones.
        {"closed_square_round", square, true, LineJoin::Round, LineCap::Butt,
         110.0 * 110.0 - 90.0 * 90.0 - (4.0 - kPiF) * 25.0, 4.0},
        {"repeated_closing_point",
         {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}},
         true,
         LineJoin::Miter,
         LineCap::Butt,
         110.0 * 110.0 - 90.0 * 90.0,
         1e-2},
    };
    TriangleMesh m;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildStroke(c.points, w, c.closed, c.join, c.cap, m);
        ExpectWellFormed(m);
        EXPECT_NEAR(MeshArea(m), c.area, c.tolerance);
    }
}

// Points nearer than half a width to the line are covered exactly once (no gaps, no double
// blending), points farther are not covered.
TEST(BuildStroke, CoversTheThickLineOnce) {
    struct Case {
        std::string name;
        std::vector<Vec2> points;
        bool closed;
        LineJoin join;
    };
    // The sharp turn is about 8.5 degrees, where a full mitre would reach some 13 half widths from
    // the corner.
    const std::vector<Case> cases = {
        {"zigzag_round",
         {{0, 0}, {60, 40}, {120, 0}, {180, 50}, {240, 10}},
         false,
         LineJoin::Round},
        {"zigzag_miter",
         {{0, 0}, {60, 40}, {120, 0}, {180, 50}, {240, 10}},
         false,
         LineJoin::Miter},
        {"sharp_turn_miter_falls_back", {{0, 0}, {200, 0}, {0, 30}}, false, LineJoin::Miter},
        {"closed_triangle_round", {{0, 0}, {200, 0}, {100, 150}}, true, LineJoin::Round},
        {"closed_concave_miter",
         {{0, 0}, {200, 0}, {200, 150}, {100, 60}, {0, 150}},
         true,
         LineJoin::Miter},
    };
    const float w = 16.0f, hw = w / 2;
    TriangleMesh m;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Round caps make the covered area match plain distance at open ends too; butt caps would
        // leave points near an end uncovered.
        BuildStroke(c.points, w, c.closed, c.join, LineCap::Round, m);
        ExpectWellFormed(m);
        int wrong = 0;
        for (float y = -30.35f; y < 190.0f; y += 2.17f) {
            for (float x = -30.5f; x < 280.0f; x += 2.3f) {
                float d = DistanceToPolyline(c.points, c.closed, {x, y});
                int hits = Covering(m, {x, y});
                // The band from 7.5 to 8.5 is not judged, as flattened arcs stray slightly from
                // the true outline.
                if (d < hw - 0.5f && hits != 1) ++wrong;
                // Mitred corners reach farther out than half a width; only check round ones.
                if (c.join == LineJoin::Round && d > hw + 0.5f && hits != 0) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(BuildStroke, DegenerateInputDoesNotBreak) {
    TriangleMesh m;
    BuildStroke(std::vector<Vec2>{}, 5, false, LineJoin::Round, LineCap::Round, m);
    EXPECT_TRUE(m.indices.empty());
    BuildStroke(std::vector<Vec2>{{0, 0}, {100, 0}}, 0, false, LineJoin::Round, LineCap::Round, m);
    EXPECT_TRUE(m.indices.empty());
    // NaN compares false with everything, so a plain "width <= 0" check would let it through.
    BuildStroke(std::vector<Vec2>{{0, 0}, {100, 0}}, std::nanf(""), false, LineJoin::Round,
                LineCap::Round, m);
    EXPECT_TRUE(m.indices.empty());
    // A single point with round caps is a dot; with butt caps it is nothing.
    BuildStroke(std::vector<Vec2>{{5, 5}, {5, 5}}, 10, false, LineJoin::Round, LineCap::Round, m);
    EXPECT_NEAR(MeshArea(m), 3.14159 * 25, 4.0);
    // The mesh still holds the dot, so this also shows that it is cleared.
    BuildStroke(std::vector<Vec2>{{5, 5}}, 10, false, LineJoin::Round, LineCap::Butt, m);
    EXPECT_TRUE(m.indices.empty());
    // Turning straight back on itself.
    BuildStroke(std::vector<Vec2>{{0, 0}, {100, 0}, {50, 0}}, 10, false, LineJoin::Miter,
                LineCap::Butt, m);
    ExpectWellFormed(m);
    // Only a lower bound: the first leg alone is 100 by 10, and the leg lying back over it may be
    // counted again.
    EXPECT_GE(MeshArea(m), 100.0 * 10 - 1e-3);
}

TEST(Shapes, CircleRingAndRoundedRectAreas) {
    constexpr double kPiD = 3.14159265358979;
    TriangleMesh m;
    for (float r : {1.0f, 5.0f, 40.0f, 300.0f}) {
        SCOPED_TRACE(r);
        BuildCircle({10, 20}, r, m);
        ExpectWellFormed(m);
        // An inscribed polygon of CircleSegments sides.
        int n = CircleSegments(r);
        // The polygon is n triangles with two sides r and an angle of 2 pi / n between them.
        EXPECT_NEAR(MeshArea(m), 0.5 * n * r * r * std::sin(2 * kPiD / n), 1e-3 * r * r);
        // Even twelve sides give 3 r^2, about 4.5% below pi r^2 and so within the 5%.
        EXPECT_NEAR(MeshArea(m), kPiD * r * r, kPiD * r * r * 0.05);
        BuildRing({10, 20}, r, 2.0f, m);
        ExpectWellFormed(m);
        // The ring's width of 2 lies half on either side of r. At r = 1 the hole closes and a disc
        // of radius 2 is left.
        double outer = r + 1.0, inner = std::max(0.0, r - 1.0);
        EXPECT_NEAR(MeshArea(m), kPiD * (outer * outer - inner * inner),
                    kPiD * outer * outer * 0.05);
    }
    BuildCircle({0, 0}, 0.0f, m);
    EXPECT_TRUE(m.indices.empty());

    BuildRoundedRect({0, 0, 200, 100}, 20, m);
    ExpectWellFormed(m);
    // The four corners together lose a square of side 40 less a circle of radius 20, about 343.
    EXPECT_NEAR(MeshArea(m), 200.0 * 100 - (4 - kPiD) * 400, 30.0);
    // The radius is clamped to half the shorter side: a stadium.
    BuildRoundedRect({0, 0, 200, 100}, 500, m);
    // At radius 50 this is a 100 by 100 middle and two half discs, about 17854.
    EXPECT_NEAR(MeshArea(m), 100.0 * 100 + kPiD * 2500, 80.0);
    BuildRoundedRect({0, 0, 200, 100}, 0, m);
    EXPECT_NEAR(MeshArea(m), 200.0 * 100, 1e-3);
    BuildRoundedRect({0, 0, 0, 100}, 10, m);
    EXPECT_TRUE(m.indices.empty());
}

TEST(Shapes, CircleSegmentsGrowWithRadiusWithinBounds) {
    EXPECT_EQ(CircleSegments(0.1f), 12);
    EXPECT_LT(CircleSegments(10), CircleSegments(100));
    EXPECT_EQ(CircleSegments(1e6f), 256);
    // Converting NaN to an integer is undefined in C++, so it needs a fixed answer, here the lower
    // bound.
    EXPECT_EQ(CircleSegments(std::nanf("")), 12);
}

}  // namespace
}  // namespace engine
