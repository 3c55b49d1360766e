#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/support/UiWorld.h"

namespace engine {
namespace {

using testing::UiWorld;

// The screen-aligned bounds of an element's rectangle.
ScreenRect Bounds(UiWorld& ui, const std::string& path) {
    auto frame = ComputeFrame(ui.Get(path), ui.world.screen());
    EXPECT_TRUE(frame.has_value()) << path;
    if (!frame) return {};
    auto c = frame->ScreenCorners();
    float l = c[0].x, r = c[0].x, t = c[0].y, b = c[0].y;
    for (Vec2 p : c) {
        l = std::min(l, p.x);
        r = std::max(r, p.x);
        t = std::min(t, p.y);
        b = std::max(b, p.y);
    }
    return {l, t, r - l, b - t};
}

void ExpectRect(const ScreenRect& got, const ScreenRect& want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.w, want.w, 0.01f);
    EXPECT_NEAR(got.h, want.h, 0.01f);
}

TEST(CanvasScale, BlendsWidthAndHeightRatiosInLogSpace) {
    struct Case {
        Screen screen;
        float match;
        float factor;
    } cases[] = {
        {{750, 1334}, 0.5f, 1.0f},
        {{1500, 2668}, 0.5f, 2.0f},
        {{375, 1334}, 0.0f, 0.5f},
        {{375, 1334}, 1.0f, 1.0f},
        {{375, 1334}, 0.5f, std::sqrt(0.5f)},
        {{1080, 1334}, 1.0f, 1.0f},  // wider screens keep the height's scale when matching it
    };
    for (const Case& c : cases) {
        UiWorld ui;
        Canvas& canvas = ui.world.CreateObject("C").AddComponent<Canvas>();
        canvas.screenMatchMode = Canvas::ScreenMatchMode::MatchWidthOrHeight;
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactor(c.screen), c.factor, 1e-5f)
            << c.screen.width << "x" << c.screen.height << " match " << c.match;
    }
}

const char* kAnchoredScene = R"({"objects": [{"name": "Canvas",
  "components": [{"type": "Canvas", "screenMatchMode": "matchWidthOrHeight",
    "matchWidthOrHeight": 1}],
  "children": [
    {"name": "TopRight", "components": [{"type": "RectTransform", "anchor": [1, 1],
      "pivot": [1, 1], "anchoredPosition": [-20, -30], "sizeDelta": [100, 50]}]},
    {"name": "Backdrop", "components": [{"type": "RectTransform", "stretch": true,
      "sizeDelta": [-40, -40]}],
     "children": [
       {"name": "Bar", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
         "anchorMax": [0.5, 0], "pivot": [0, 0], "sizeDelta": [0, 10]}]}]}]}]})";

TEST(RectLayout, AnchorsAndStretchFollowAScreenResize) {
    UiWorld ui;
    ui.Load(Json::parse(kAnchoredScene));
    // At the reference size one canvas unit is one pixel; y grows downwards on screen.
    ExpectRect(Bounds(ui, "Canvas/TopRight"), {630, 30, 100, 50});
    ExpectRect(Bounds(ui, "Canvas/Backdrop"), {20, 20, 710, 1294});
    ExpectRect(Bounds(ui, "Canvas/Backdrop/Bar"), {20, 1304, 355, 10});

    // Wider, same height: the scale follows the height, the layout spreads out.
    ui.world.screen() = {1500, 1334};
    ExpectRect(Bounds(ui, "Canvas/TopRight"), {1380, 30, 100, 50});
    ExpectRect(Bounds(ui, "Canvas/Backdrop"), {20, 20, 1460, 1294});
    ExpectRect(Bounds(ui, "Canvas/Backdrop/Bar"), {20, 1304, 730, 10});

    // Twice the height: everything doubles, margins included.
    ui.world.screen() = {1000, 2668};
    ExpectRect(Bounds(ui, "Canvas/TopRight"), {760, 60, 200, 100});
    ExpectRect(Bounds(ui, "Canvas/Backdrop"), {40, 40, 920, 2588});
}

TEST(RectLayout, ScaleAndRotationApplyAroundThePivot) {
    UiWorld ui;
    ui.Load(Json::parse(R"({"objects": [{"name": "Canvas",
      "components": [{"type": "Canvas"}],
      "children": [
        {"name": "Corner", "scale": [2, 2], "components": [{"type": "RectTransform",
          "anchor": [0.5, 0.5], "pivot": [0, 0], "sizeDelta": [100, 50]}],
         "children": [{"name": "Inner", "components": [{"type": "RectTransform",
           "anchor": [1, 1], "pivot": [1, 1], "sizeDelta": [10, 10]}]}]},
        {"name": "Turned", "rotation": 90, "components": [{"type": "RectTransform",
          "anchor": [0.5, 0.5], "sizeDelta": [200, 100]}]}]}]})"));
    // The pivot is the bottom-left corner at the screen centre: it grows up and right.
    ExpectRect(Bounds(ui, "Canvas/Corner"), {375, 667 - 100, 200, 100});
    // Children are laid out in the scaled space: top-right corner, doubled.
    ExpectRect(Bounds(ui, "Canvas/Corner/Inner"), {375 + 200 - 20, 667 - 100, 20, 20});
    // A quarter turn about the centre swaps the extent.
    ExpectRect(Bounds(ui, "Canvas/Turned"), {375 - 50, 667 - 100, 100, 200});
}

TEST(RectLayout, ObjectsOutsideACanvasHaveNoFrame) {
    UiWorld ui;
    GameObject& loose = ui.world.CreateObject("Loose");
    loose.AddComponent<RectTransform>();
    EXPECT_FALSE(ComputeFrame(loose, ui.world.screen()).has_value());
}

}  // namespace
}  // namespace engine
