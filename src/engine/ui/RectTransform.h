#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The layout of a UI element inside its parent's rectangle, in canvas units with y up.
//
// The anchors are fractions of the parent rectangle (0,0 bottom-left, 1,1 top-right). Equal
// anchors pin the element to a point; different anchors stretch it with the parent, and
// `sizeDelta` is then how much larger than the anchored span the element is. The pivot
// (fraction of the element's own rectangle) sits at the anchors' reference point plus
// `anchoredPosition`. The object's Transform localScale and localRotation apply around the
// pivot; its localPosition x and y add to anchoredPosition (leave them 0 normally).
//
// In scene files "anchor": [x, y] sets both anchors and "stretch": true sets them to 0..1.
// A UI object without a RectTransform fills its parent (anchors 0..1, no size delta).
class RectTransform : public Component {
  public:
    static void Register();

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta;

    // Pins to one anchor point; keeps the current size delta.
    void SetAnchor(Vec2 anchor) { anchorMin = anchorMax = anchor; }
    // Stretches over the whole parent.
    void Stretch() {
        anchorMin = {0.0f, 0.0f};
        anchorMax = {1.0f, 1.0f};
        sizeDelta = {0.0f, 0.0f};
    }
};

}  // namespace engine
