/*
 * Checks how a wanted sprite size becomes a raster bucket, how a picture's natural size is read
 * from SVG text, which sprite names are accepted, and in what order LruCache drops its entries.
 * The tests share no state: each walks a table or a size range, or fills its own cache. Where a
 * table is used, a trace or a streamed message names the failing row.
 */
#include "engine/gfx/SpriteSizing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/gfx/LruCache.h"

namespace engine {
namespace {

using namespace sprite_sizing;

TEST(SpriteBuckets, LadderCoversEverySizeWithBoundedWaste) {
    std::set<int> buckets;
    // Steps of half a pixel are exact in float, so the loop ends on kMaxBucket itself and the
    // check of the largest bucket below can hold.
    for (float px = 1.0f; px <= float(kMaxBucket); px += 0.5f) {
        int b = BucketFor(px);
        ASSERT_GE(float(b), px) << px;
        // At most a quarter bigger than needed (plus the rounding to whole pixels).
        if (px > float(kMinBucket)) {
            // For 100 px the bucket may be at most 126. Sizes up to kMinBucket are left out, as
            // the ladder has no lower step to give them.
            ASSERT_LE(float(b), px * 1.25f + 1.0f) << px;
        }
        buckets.insert(b);
    }
    // A sprite zoomed through every size up to 2048 px needs few textures.
    EXPECT_LE(buckets.size(), 25u);
    EXPECT_EQ(*buckets.begin(), kMinBucket);
    EXPECT_EQ(*buckets.rbegin(), kMaxBucket);
}

TEST(SpriteBuckets, BadSizesAreClamped) {
    EXPECT_EQ(BucketFor(0.0f), kMinBucket);
    EXPECT_EQ(BucketFor(-50.0f), kMinBucket);
    EXPECT_EQ(BucketFor(std::nanf("")), kMinBucket);
    // Infinity counts as a bad size, like NaN, and gets the smallest bucket; only a finite size
    // that is too large gets the largest.
    EXPECT_EQ(BucketFor(INFINITY), kMinBucket);
    EXPECT_EQ(BucketFor(1e9f), kMaxBucket);
}

TEST(SpriteBuckets, RasterSizeKeepsAspectAndCoversTheDrawSize) {
    struct Case {
        Vec2 natural, draw;
    };
    const Case cases[] = {
        {{100, 50}, {200, 100}}, {{100, 50}, {37, 18}},
        {{64, 128}, {64, 128}},  {{100, 50}, {100, 200}},  // stretched: the taller demand wins
        {{1, 1}, {0, 0}},        {{300, 10}, {3000, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.draw.x) + "x" + std::to_string(c.draw.y));
        RasterSize r = RasterSizeFor(c.natural, c.draw);
        // The bucket is the longer side of the raster, not of the draw size: a 100 by 50 picture
        // drawn at 100 by 200 needs scale 4 to cover the height, so it asks for 400 by 200.
        EXPECT_EQ(std::max(r.width, r.height), r.bucket);
        // Whole pixels bend the ratio a little. A 300 by 10 picture at 2048 wide would be 68.27
        // high; at 68 its ratio is 30.1, not 30.
        EXPECT_NEAR(float(r.width) / float(r.height), c.natural.x / c.natural.y,
                    c.natural.x / c.natural.y * 0.05f + 1.0f / float(r.height));
        // At the largest bucket the texture may be smaller than the draw size, as with 3000 by
        // 100, so coverage is only asked for below it.
        if (r.bucket < kMaxBucket) {
            EXPECT_GE(float(r.width) + 0.5f, c.draw.x);
            EXPECT_GE(float(r.height) + 0.5f, c.draw.y);
        }
    }
    // Nearby draw sizes share a bucket, so a small squash animation reuses one texture.
    EXPECT_EQ(RasterSizeFor({100, 100}, {90, 90}).bucket,
              RasterSizeFor({100, 100}, {94, 88}).bucket);
}

TEST(SvgSize, ReadsViewBoxThenWidthAndHeight) {
    struct Case {
        const char* svg;
        std::optional<Vec2> size;
    };
    // Of a viewBox only the last two numbers are the size, and it wins over width and height: the
    // second row gives 64.5 by 32, not 10 by 10. Percentages, a zero side, another tag name and
    // cut-off text all give no size.
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 120 80"><rect/></svg>)",
         Vec2{120, 80}},
        {R"(<?xml version="1.0"?><svg viewBox='-10,-10, 64.5 32' width="10" height="10"/>)",
         Vec2{64.5f, 32}},
        {"<svg\n  width=\"48px\"\n  height=\"24\"></svg>", Vec2{48, 24}},
        {R"(<svg stroke-width="3" width="100%" height="100%"></svg>)", std::nullopt},
        {R"(<svg viewBox="0 0 0 10"></svg>)", std::nullopt},
        {R"(<svgx viewBox="0 0 5 5"></svgx>)", std::nullopt},
        {R"(<svg viewBox="0 0 12)", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.svg);
        auto s = ParseSvgSize(c.svg);
        // Has to stop the test on a mismatch, since the comparison below reads c.size without
        // asking whether it is set.
        ASSERT_EQ(s.has_value(), c.size.has_value());
        if (s) {
            EXPECT_EQ(*s, *c.size);
        }
    }
}

TEST(SpriteNames, OnlyPathsBelowTheFolderAreAccepted) {
    for (const char* ok : {"ball", "ui/star", "flag_red-2", "ball.svg", "a/b/c"}) {
        EXPECT_TRUE(IsValidSpriteName(ok)) << ok;
    }
    // A dot inside a name is fine, as in ball.svg above, but a path part that is only "." or ".."
    // is refused, and so is an empty part.
    for (const char* bad : {"", "/etc/passwd", "../secret", "ui/../../x", "a//b", "a/", "./a",
                            "back\\slash", "sp ace"}) {
        EXPECT_FALSE(IsValidSpriteName(bad)) << bad;
    }
    // The length is given because a plain C string would end at the zero byte and leave "ok", a
    // valid name.
    EXPECT_FALSE(IsValidSpriteName(std::string_view("ok\0no", 5)));
}

TEST(LruCache, EvictsLeastRecentlyUsedBeyondTheCount) {
    LruCache<std::string, int> cache(3);
    cache.Insert("a", 1);
    cache.Insert("b", 2);
    cache.Insert("c", 3);
    ASSERT_NE(cache.Find("a"), nullptr);  // a is now the most recent
    cache.Insert("d", 4);                 // b goes
    EXPECT_EQ(cache.KeysByRecency(), (std::vector<std::string>{"d", "a", "c"}));
    EXPECT_EQ(cache.Find("b"), nullptr);
    EXPECT_EQ(cache.Evictions(), 1u);
    // Replacing a key updates it in place of adding.
    cache.Insert("c", 30);
    // The cache was full, so a replacement counted as a new entry would have pushed another one
    // out.
    EXPECT_EQ(cache.Size(), 3u);
    EXPECT_EQ(*cache.Find("c"), 30);
}

TEST(LruCache, EvictsBeyondTheCostButKeepsTheNewestEntry) {
    // The count limit of 100 is never reached here, so each eviction comes from the cost limit of
    // 1000.
    LruCache<int, std::string> cache(100, 1000);
    cache.Insert(1, "a", 400);
    cache.Insert(2, "b", 400);
    cache.Insert(3, "c", 400);  // 1200 > 1000: 1 goes
    EXPECT_FALSE(cache.Contains(1));
    EXPECT_EQ(cache.TotalCost(), 800u);
    cache.Insert(4, "huge", 5000);  // alone over the limit: everything else goes, it stays
    EXPECT_EQ(cache.KeysByRecency(), (std::vector<int>{4}));
    EXPECT_EQ(cache.TotalCost(), 5000u);
    cache.Insert(5, "e", 10);  // the huge one goes now
    EXPECT_EQ(cache.KeysByRecency(), (std::vector<int>{5}));
    EXPECT_TRUE(cache.Erase(5));
    // Erasing must give the entry's cost back, or later inserts would evict too early.
    EXPECT_EQ(cache.TotalCost(), 0u);
    EXPECT_FALSE(cache.Erase(5));
}

TEST(LruCache, ShrinkingTheLimitsEvictsAtOnce) {
    LruCache<int, int> cache(10);
    for (int i = 0; i < 10; ++i)
        cache.Insert(i, i);
    // Keys went in from 0 to 9, so the four most recent are 9 to 6; no further Insert is needed to
    // trigger the eviction.
    cache.SetLimits(4, 1000);
    EXPECT_EQ(cache.KeysByRecency(), (std::vector<int>{9, 8, 7, 6}));
}

}  // namespace
}  // namespace engine
