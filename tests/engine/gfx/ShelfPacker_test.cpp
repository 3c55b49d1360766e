#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/gfx/ShelfPacker.h"

namespace engine {
namespace {

using Rect = ShelfPacker::Rect;

TEST(ShelfPacker, FillsShelvesThenSaysFull) {
    ShelfPacker p(100, 50);
    EXPECT_EQ(p.Allocate(60, 20), (Rect{0, 0, 60, 20}));
    EXPECT_EQ(p.Allocate(40, 18), (Rect{60, 0, 40, 18}));   // the rest of the shelf
    EXPECT_EQ(p.Allocate(30, 20), (Rect{0, 20, 30, 20}));   // the first is full: a new shelf
    EXPECT_EQ(p.Allocate(70, 10), (Rect{0, 40, 70, 10}));   // a shelf of 20 would waste half
    EXPECT_EQ(p.Allocate(60, 16), (Rect{30, 20, 60, 16}));  // near enough to 20
    EXPECT_EQ(p.Allocate(11, 11), std::nullopt);            // no run, no height left
    EXPECT_EQ(p.ShelfCount(), 3);
    for (auto [w, h] :
         std::vector<std::pair<int, int>>{{0, 5}, {5, 0}, {-1, 5}, {101, 5}, {5, 51}}) {
        EXPECT_EQ(p.Allocate(w, h), std::nullopt) << w << "x" << h;
    }
}

TEST(ShelfPacker, ReleasedSpaceIsUsedAgain) {
    ShelfPacker p(100, 40);
    Rect a = *p.Allocate(30, 20), b = *p.Allocate(30, 20), c = *p.Allocate(40, 20);
    Rect d = *p.Allocate(100, 20);
    EXPECT_EQ(p.Allocate(10, 10), std::nullopt);
    // Two neighbours given back join into one run wide enough for both.
    p.Release(a);
    p.Release(b);
    EXPECT_EQ(p.Allocate(60, 20), (Rect{0, 0, 60, 20}));
    // The top shelf emptied gives its height back: a taller rectangle fits there now.
    p.Release(d);
    EXPECT_EQ(p.ShelfCount(), 1);
    EXPECT_EQ(p.Allocate(50, 20), (Rect{0, 20, 50, 20}));
    p.Release(c);
    EXPECT_FALSE(p.Empty());
    // An emptied shelf below others takes any rectangle up to its height.
    p.Release((Rect{0, 0, 60, 20}));
    EXPECT_EQ(p.Allocate(100, 15), (Rect{0, 0, 100, 15}));
    p.Release((Rect{0, 0, 100, 15}));
    p.Release((Rect{0, 20, 50, 20}));
    EXPECT_TRUE(p.Empty());
    EXPECT_EQ(p.ShelfCount(), 0);
    EXPECT_EQ(p.Allocate(100, 40), (Rect{0, 0, 100, 40}));
}

TEST(ShelfPacker, SmallRectanglesKeepOffTallShelvesWhileThereIsHeight) {
    ShelfPacker p(100, 100);
    EXPECT_EQ(p.Allocate(20, 60), (Rect{0, 0, 20, 60}));
    EXPECT_EQ(p.Allocate(10, 10), (Rect{0, 60, 10, 10}));
    EXPECT_EQ(p.Allocate(90, 30), (Rect{0, 70, 90, 30}));
    // No height left: now the tall shelf takes a short one, if a run is wide enough.
    EXPECT_EQ(p.Allocate(90, 12), std::nullopt);
    EXPECT_EQ(p.Allocate(80, 12), (Rect{20, 0, 80, 12}));
}

}  // namespace
}  // namespace engine
