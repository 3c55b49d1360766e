/*
 * Checks a polygon filler that turns an outline into horizontal pixel runs, one row at a time. The
 * first test paints the runs into a 64 by 64 count grid and compares it with a point-in-polygon
 * answer at each pixel centre. The second covers the row range, huge coordinates, NaN and too few
 * points.
 */
#include "engine/gfx/ScanlineFill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>
#include "engine/gfx/support/PolygonTestUtil.h"

namespace engine {
namespace {

using test::InPolygon;

TEST(ScanlineSpans, PixelsAreThoseWhoseCentreIsInside) {
    struct Case {
        std::string name;
        std::vector<Vec2> polygon;
    };
    std::vector<Vec2> star;
    for (int i = 0; i < 10; ++i) {
        float a = float(i) * 3.14159265f / 5.0f, r = i % 2 ? 12.0f : 30.0f;
        star.push_back({32.3f + r * std::cos(a), 31.7f + r * std::sin(a)});
    }
    // The rectangle's edges run exactly through pixel centres (10.5 is the centre of pixel 10), so
    // the filler and InPolygon must settle ties alike.
    const std::vector<Case> cases = {
        {"rect_on_half_pixels", {{10.5f, 5.5f}, {20.5f, 5.5f}, {20.5f, 9.5f}, {10.5f, 9.5f}}},
        {"U", {{2, 2}, {20, 2}, {20, 40}, {44, 40}, {44, 2}, {62, 2}, {62, 62}, {2, 62}}},
        {"star", star},
        {"thin_sliver", {{0.2f, 0.3f}, {63.7f, 40.1f}, {0.4f, 1.9f}}},
        {"clockwise_triangle", {{5, 5}, {5, 50}, {50, 20}}},
    };
    std::vector<PixelSpan> spans;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScanlineSpans(c.polygon, 0, 64, spans);
        std::vector<int> covered(64 * 64, 0);
        for (const PixelSpan& s : spans) {
            ASSERT_GE(s.y, 0);
            ASSERT_LT(s.y, 64);
            ASSERT_LT(s.x0, s.x1);
            // Runs are half-open. The filler gets a row range but no column range, so x is clipped
            // here.
            for (int x = s.x0; x < s.x1; ++x) {
                if (x >= 0 && x < 64) ++covered[s.y * 64 + x];
            }
        }
        int wrong = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                bool in = InPolygon(c.polygon, {float(x) + 0.5f, float(y) + 0.5f});
                // Counts, not flags: a pixel painted by two overlapping runs is wrong too.
                if (covered[y * 64 + x] != (in ? 1 : 0)) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(ScanlineSpans, RowsOutsideTheRangeAndBadInputAreSkipped) {
    std::vector<PixelSpan> spans;
    const std::vector<Vec2> tall{{0, -1e9f}, {10, -1e9f}, {10, 1e9f}, {0, 1e9f}};
    ScanlineSpans(tall, 100, 104, spans);
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_EQ(spans.front().y, 100);
    EXPECT_EQ(spans.back().y, 103);
    EXPECT_EQ(spans.front().x1, 10);

    ScanlineSpans(std::vector<Vec2>{{0, 0}, {1e30f, 5}, {0, 10}}, 0, 10, spans);
    for (const PixelSpan& s : spans)
        EXPECT_LE(s.x1, 1 << 24);
    // An empty result also shows that spans left by earlier calls are dropped.
    ScanlineSpans(std::vector<Vec2>{{0, 0}, {NAN, 5}, {0, 10}}, 0, 10, spans);
    EXPECT_TRUE(spans.empty());
    ScanlineSpans(std::vector<Vec2>{{0, 0}, {10, 0}}, 0, 10, spans);
    EXPECT_TRUE(spans.empty());
}

}  // namespace
}  // namespace engine
