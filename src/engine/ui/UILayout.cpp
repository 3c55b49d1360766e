/*
 * Works out where UI elements lie on screen. A canvas gives the first frame, covering the whole
 * screen, and each step down the hierarchy derives a child's frame from its parent's by anchors,
 * pivot, size and transform. ComputeFrame chains these steps for one object. Sizes stay in
 * unscaled canvas units throughout, while scale and rotation build up only in the map to pixels.
 */
#include "engine/ui/UILayout.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Limit for the determinant of the pixel map, below which the map is treated as having no inverse.
constexpr float kDegenerate = 1e-12f;
}

bool UIFrame::Contains(Vec2 screenPoint) const {
    // Written as a negation so that a NaN size is rejected along with zero and negative ones.
    if (!(size.x > 0.0f && size.y > 0.0f)) return false;
    // An element scaled to nothing covers no point.
    if (std::abs(toScreen.Determinant()) < kDegenerate) return false;
    // Testing in the element's own space keeps the check a plain range comparison, however the
    // element is rotated or scaled.
    const Vec2 p = toScreen.Inverse().Apply(screenPoint);
    const Vec2 hi = max();
    return p.x >= min.x && p.x <= hi.x && p.y >= min.y && p.y <= hi.y;
}

std::array<Vec2, 4> UIFrame::ScreenCorners() const {
    const Vec2 hi = max();
    // The corners go round the edge, so neighbours in the array are joined by a side.
    return {toScreen.Apply(min), toScreen.Apply({hi.x, min.y}), toScreen.Apply(hi),
            toScreen.Apply({min.x, hi.y})};
}

UIFrame UIFrame::Part(Vec2 from, Vec2 to) const {
    UIFrame part = *this;
    // Only the rectangle changes and the pixel map stays, so the part keeps the whole element's
    // pivot and rotation. With min.x -100 and width 200, the fractions 0.25 to 0.75 give min.x -50
    // and width 100.
    part.min = {min.x + size.x * from.x, min.y + size.y * from.y};
    part.size = {size.x * (to.x - from.x), size.y * (to.y - from.y)};
    return part;
}

// The scale factor must not be zero, as the size is divided by it. On a 1920x1080 screen with
// factor 2 the size is 960x540 and min is (-480, -270), which maps to pixel (0, 1080), the
// bottom-left corner.
UIFrame CanvasFrame(const Canvas& canvas, const Screen& screen) {
    const float s = canvas.ScaleFactor(screen);
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    UIFrame f;
    // Canvas units, y up, origin in the middle of the screen -> pixels, y down.
    f.toScreen = Affine2{s, 0.0f, 0.0f, -s, w * 0.5f, h * 0.5f};
    f.size = {w / s, h / s};
    f.min = f.size * -0.5f;
    f.canvasScale = s;
    return f;
}

UIFrame ChildFrame(const UIFrame& parent, const GameObject& child) {
    // These defaults stretch the child over its whole parent and apply when it has no
    // RectTransform.
    Vec2 anchorMin{0.0f, 0.0f};
    Vec2 anchorMax{1.0f, 1.0f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchored;
    Vec2 sizeDelta;
    if (const RectTransform* rt = child.GetComponent<RectTransform>()) {
        anchorMin = rt->anchorMin;
        anchorMax = rt->anchorMax;
        pivot = rt->pivot;
        anchored = rt->anchoredPosition;
        sizeDelta = rt->sizeDelta;
    }
    const Vec2 lo{parent.min.x + anchorMin.x * parent.size.x,
                  parent.min.y + anchorMin.y * parent.size.y};
    const Vec2 hi{parent.min.x + anchorMax.x * parent.size.x,
                  parent.min.y + anchorMax.y * parent.size.y};
    // Equal anchors give a span of zero, and sizeDelta is then the full size. With anchors 0 and 1
    // in a parent 200 wide, a sizeDelta of -20 leaves a width of 180.
    const Vec2 span = hi - lo;
    const Transform& t = child.transform();
    const Vec2 reference{lo.x + span.x * pivot.x, lo.y + span.y * pivot.y};
    const Vec2 pivotAt = reference + anchored + t.localPosition().xy();

    UIFrame f;
    f.size = span + sizeDelta;
    // Puts the origin at the pivot, so that the rotation and scale below turn and grow the element
    // around it.
    f.min = {-pivot.x * f.size.x, -pivot.y * f.size.y};
    // The parent's map must stand on the left: a point goes from child space to parent space
    // first, then to pixels.
    f.toScreen = parent.toScreen *
                 Affine2::FromTRS(pivotAt, t.localRotation(), {t.localScale().x, t.localScale().y});
    f.canvasScale = parent.canvasScale;
    return f;
}

// The walk continues to the top and overwrites earlier finds, so a nested canvas never counts as
// the root.
const Canvas* RootCanvasOf(const GameObject& object) {
    const Canvas* root = nullptr;
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (const Canvas* c = o->GetComponent<Canvas>()) root = c;
    }
    return root;
}

std::optional<UIFrame> ComputeFrame(const GameObject& object, const Screen& screen) {
    const Canvas* canvas = RootCanvasOf(object);
    if (!canvas) return std::nullopt;
    std::vector<const GameObject*> path;
    // Stops below the canvas object, whose own transform plays no part in the layout. For the
    // canvas object itself the path is empty and the result is the whole-screen frame.
    for (const GameObject* o = &object; o != &canvas->gameObject(); o = o->parent())
        path.push_back(o);
    UIFrame f = CanvasFrame(*canvas, screen);
    // The path was collected from the bottom up and has to be applied from the top down, since
    // each frame needs its parent's.
    for (auto it = path.rbegin(); it != path.rend(); ++it)
        f = ChildFrame(f, **it);
    return f;
}

}  // namespace engine
