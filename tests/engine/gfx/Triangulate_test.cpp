/*
 * Checks that Triangulate cuts a polygon of n points into n - 2 index triples that cover it once
 * and turn the way it does. Cases() builds the outlines and a reversed copy of each; the main test
 * adds up signed areas, then compares a grid of sample points with the even-odd InPolygon.
 * Degenerate input is held only to the triangle count and the index range. The area helpers work
 * in double, so that rounding in the checks stays small beside the float coordinates.
 */
#include "engine/gfx/Triangulate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "engine/gfx/support/PolygonTestUtil.h"

namespace engine {
namespace {

// Shoelace sum whose sign gives the direction of turning: the 100 by 100 square listed in Cases()
// gives 10000, its reversed copy -10000.
double SignedArea(const std::vector<Vec2>& p) {
    double a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % p.size()];
        a += double(u.x) * v.y - double(v.x) * u.y;
    }
    return a * 0.5;
}

// Half the cross product of the edges leaving a, with the same sign convention as SignedArea; a
// flat triangle gives 0.
double TriSignedArea(Vec2 a, Vec2 b, Vec2 c) {
    return 0.5 *
           ((double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x));
}

using test::InPolygon;

bool InTri(Vec2 a, Vec2 b, Vec2 c, Vec2 q) {
    // q is outside when the areas it forms with the three edges have mixed signs, so either
    // turning direction works and a point on an edge counts as inside. With a flat triangle every
    // point on its line gives three zeros and would pass, which is why the caller skips those.
    double d1 = TriSignedArea(a, b, q), d2 = TriSignedArea(b, c, q), d3 = TriSignedArea(c, a, q);
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

std::vector<Vec2> Reversed(std::vector<Vec2> p) {
    std::reverse(p.begin(), p.end());
    return p;
}

// Adds `extra` evenly spaced points on every edge: long collinear runs.
std::vector<Vec2> Subdivided(const std::vector<Vec2>& p, int extra) {
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()];
        // k = 0 is the corner itself, and b is left to the next edge so that no corner appears
        // twice. The square with 7 extra points becomes 32 points, 12.5 apart.
        for (int k = 0; k <= extra; ++k)
            out.push_back(a + (b - a) * (float(k) / float(extra + 1)));
    }
    return out;
}

// Rolling hills over a flat bottom, like a level's ground: 200 points.
std::vector<Vec2> Ground() {
    std::vector<Vec2> p;
    const int top = 190;
    for (int i = 0; i < top; ++i) {
        float x = float(i) * 6.0f;
        float y = 400.0f - 120.0f * std::sin(x * 0.011f) - 40.0f * std::sin(x * 0.05f) -
                  (i > 80 && i < 95 ? 150.0f : 0.0f);  // a steep cliff and a plateau
        p.push_back({x, y});
    }
    const float right = float(top - 1) * 6.0f;
    // The floor runs back from x = 1134 to 0 at y = 900. The hills stay between y = 90 and 560 and
    // always move right, so the outline never crosses itself.
    for (int i = 0; i < 10; ++i)
        p.push_back({right - right * float(i) / 9.0f, 900.0f});
    return p;
}

struct Case {
    std::string name;
    std::vector<Vec2> polygon;
};

std::vector<Case> Cases() {
    std::vector<Vec2> square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    std::vector<Vec2> hexagon;
    for (int i = 0; i < 6; ++i) {
        float a = float(i) * 3.14159265f / 3.0f;
        hexagon.push_back({50 + 40 * std::cos(a), 50 + 40 * std::sin(a)});
    }
    std::vector<Vec2> l{{0, 0}, {30, 0}, {30, 70}, {100, 70}, {100, 100}, {0, 100}};
    std::vector<Vec2> u{{0, 0},  {30, 0},  {30, 70},   {70, 70},
                        {70, 0}, {100, 0}, {100, 100}, {0, 100}};
    std::vector<Vec2> comb;  // many deep notches
    for (int i = 0; i < 8; ++i) {
        float x = float(i) * 20.0f;
        // Each step adds a top 10 wide at y = 0 and a notch floor 10 wide at y = 80; with the four
        // closing points that makes 36.
        comb.insert(comb.end(), {{x, 0}, {x + 10, 0}, {x + 10, 80}, {x + 20, 80}});
    }
    comb.insert(comb.end(), {{160, 0}, {170, 0}, {170, 100}, {0, 100}});
    std::vector<Vec2> star;
    for (int i = 0; i < 10; ++i) {
        // Radii alternate between 50 and 20, so every second corner points inwards.
        float a = float(i) * 3.14159265f / 5.0f, r = i % 2 ? 20.0f : 50.0f;
        star.push_back({60 + r * std::cos(a), 60 + r * std::sin(a)});
    }
    // In repeated_points a doubled point is an edge of length zero, so the triangle on it must be
    // flat; the checks have to allow for that.
    std::vector<Case> cases = {
        {"square", square},
        {"hexagon", hexagon},
        {"L", l},
        {"U", u},
        {"comb", comb},
        {"star", star},
        {"square_collinear_runs", Subdivided(square, 7)},
        {"U_collinear_runs", Subdivided(u, 3)},
        {"repeated_points",
         {{0, 0}, {0, 0}, {50, 0}, {100, 0}, {100, 0}, {100, 60}, {40, 60}, {40, 30}, {0, 30}}},
        {"ground_200", Ground()},
    };
    // Taken before the loop, which grows the vector: testing against cases.size() would never end.
    std::size_t n = cases.size();
    for (std::size_t i = 0; i < n; ++i) {
        cases.push_back({cases[i].name + "_reversed", Reversed(cases[i].polygon)});
    }
    return cases;
}

TEST(Triangulate, CoversSimplePolygonsExactlyOnce) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const auto& p = c.polygon;
        std::vector<std::uint32_t> idx = Triangulate(p);
        // 200 points give 198 triangles, so 594 indices. This and the range check must stop the
        // test, because the indices are used on p below.
        ASSERT_EQ(idx.size(), (p.size() - 2) * 3);
        for (std::uint32_t i : idx)
            ASSERT_LT(i, p.size());

        // Every triangle turns the same way as the polygon (or is flat), and the areas add up.
        double polyArea = SignedArea(p);
        double sum = 0;
        for (std::size_t t = 0; t < idx.size(); t += 3) {
            double a = TriSignedArea(p[idx[t]], p[idx[t + 1]], p[idx[t + 2]]);
            // Multiplying by the polygon's sign lets one test serve both directions; the small
            // negative bound leaves room for rounding on flat triangles.
            EXPECT_GE(a * (polyArea > 0 ? 1 : -1), -1e-6) << "triangle " << t / 3 << " flipped";
            sum += std::abs(a);
        }
        // A gap would make the sum too small and an overlap too large.
        EXPECT_NEAR(sum, std::abs(polyArea), std::abs(polyArea) * 1e-6);

        // Sample points: inside the polygon means inside exactly one triangle.
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (Vec2 q : p) {
            minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
        }
        int wrong = 0;
        for (int gy = 0; gy < 40; ++gy) {
            for (int gx = 0; gx < 40; ++gx) {
                // The uneven offsets keep samples off lines where two triangles meet and both
                // would count: on the square the first is (0.925, 1.525), and none falls on a
                // diagonal.
                Vec2 q{minX + (maxX - minX) * (float(gx) + 0.37f) / 40.0f,
                       minY + (maxY - minY) * (float(gy) + 0.61f) / 40.0f};
                int hits = 0;
                for (std::size_t t = 0; t < idx.size(); t += 3) {
                    Vec2 a = p[idx[t]], b = p[idx[t + 1]], d = p[idx[t + 2]];
                    if (std::abs(TriSignedArea(a, b, d)) > 1e-9 && InTri(a, b, d, q)) ++hits;
                }
                // Two hits mean an overlap and none inside means a gap. Misses are counted, so a
                // bad case reports one failure rather than up to 1600.
                if (hits != (InPolygon(p, q) ? 1 : 0)) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(Triangulate, DegenerateInputStillGivesNMinusTwoTriangles) {
    struct Degenerate {
        std::string name;
        std::vector<Vec2> polygon;
    };
    // None of these has a proper inside to cover; the halves of bow_tie even cancel to a signed
    // area of 0. What remains is that the output has the promised length and is usable as indices.
    const std::vector<Degenerate> cases = {
        {"all_collinear", {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {15, 0}}},
        {"all_same_point", {{5, 5}, {5, 5}, {5, 5}, {5, 5}}},
        {"bow_tie", {{0, 0}, {100, 100}, {100, 0}, {0, 100}}},
        {"nan_point", {{0, 0}, {100, 0}, {std::nanf(""), 50}, {0, 100}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto idx = Triangulate(c.polygon);
        EXPECT_EQ(idx.size(), (c.polygon.size() - 2) * 3);
        for (std::uint32_t i : idx)
            EXPECT_LT(i, c.polygon.size());
    }
}

TEST(Triangulate, FewerThanThreePointsGiveNothing) {
    EXPECT_TRUE(Triangulate(std::vector<Vec2>{}).empty());
    EXPECT_TRUE(Triangulate(std::vector<Vec2>{{0, 0}, {1, 1}}).empty());
    EXPECT_EQ(Triangulate(std::vector<Vec2>{{0, 0}, {1, 0}, {0, 1}}).size(), 3u);
}

TEST(Triangulate, ReusedOutputIsClearedFirst) {
    std::vector<std::uint32_t> out = {7, 7, 7, 7};
    Triangulate(std::vector<Vec2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, out);
    // Two triangles make 6 indices; appending to the four old ones would give 10.
    EXPECT_EQ(out.size(), 6u);
}

}  // namespace
}  // namespace engine
