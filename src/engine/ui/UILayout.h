#pragma once

#include <array>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace engine {

class Canvas;
class GameObject;

// Where a UI element is on screen: its rectangle in its own space (canvas units, y up,
// origin at its pivot) and the map from that space to screen pixels (origin top-left, y
// down), which carries the scale and rotation of the element and of all its parents.
struct UIFrame {
    Affine2 toScreen;
    Vec2 min;   // bottom-left corner of the rectangle in the element's space
    Vec2 size;  // may be zero or negative for a degenerate layout
    float canvasScale = 1.0f;

    Vec2 max() const { return min + size; }
    // Whether a screen point lies inside the (possibly rotated) rectangle, edges included.
    bool Contains(Vec2 screenPoint) const;
    // Bottom-left, bottom-right, top-right, top-left in screen pixels.
    std::array<Vec2, 4> ScreenCorners() const;
    Vec2 ScreenCenter() const { return toScreen.Apply(min + size * 0.5f); }
    // The frame of a part of this rectangle given in fractions (0,0 bottom-left, 1,1 top-right).
    UIFrame Part(Vec2 fromFraction, Vec2 toFraction) const;
};

// The whole-screen frame of a canvas.
UIFrame CanvasFrame(const Canvas& canvas, const Screen& screen);
// The frame of `child` inside its parent's frame, from the child's RectTransform (or
// filling the parent without one) and its Transform.
UIFrame ChildFrame(const UIFrame& parent, const GameObject& child);
// The canvas an object is laid out in: the outermost canvas at or above it; null if none.
const Canvas* RootCanvasOf(const GameObject& object);
// The frame of any object under a canvas on this screen; nullopt outside every canvas.
std::optional<UIFrame> ComputeFrame(const GameObject& object, const Screen& screen);

}  // namespace engine
