#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Screen.h"

namespace engine {

// The root of a UI tree, drawn over the world and laid out against a reference resolution.
//
// Scaling: one canvas unit is `ScaleFactor` screen pixels. By default (`screenMatchMode`
// "expand") the factor is the smaller of the width ratio and the height ratio of the screen
// to the reference, so the whole reference rectangle is always on screen and the canvas
// grows in the other direction: a panel made for the reference portrait fits a wide desktop
// window or a tall phone alike. With "matchWidthOrHeight" the factor blends the two ratios
// in log space:
//   factor = widthRatio^(1 - matchWidthOrHeight) * heightRatio^matchWidthOrHeight
// so 0 follows the width, 1 the height (a pure scale by height) and 0.5 splits the
// difference. The canvas rectangle is the whole screen in canvas units (screen / factor),
// with its pivot in the middle.
//
// Canvases draw and take hits by `sortOrder` (higher in front), then in hierarchy order.
// A canvas inside another canvas is laid out and drawn as part of the outer one; its own
// sort order and reference size are not used. The canvas object's Transform is not used.
class Canvas : public Component {
  public:
    static void Register();

    enum class ScreenMatchMode { Expand, MatchWidthOrHeight };

    int sortOrder = 0;
    Vec2 referenceResolution{750.0f, 1334.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.5f;  // with MatchWidthOrHeight only

    // Screen pixels per canvas unit on a screen of this size; at least a tiny positive value.
    float ScaleFactor(const Screen& screen) const;
};

}  // namespace engine
