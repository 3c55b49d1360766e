#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ObjectRef.h"

namespace engine {

// A bar showing `value` within [minValue, maxValue]. The value is always kept inside the
// range. The fill object (`fillRect`, else the first child) shows the share of the range:
// when it has an Image with a fill method, as that image's fillAmount; otherwise its
// RectTransform's anchors are set to span that share of the bar along `direction`.
class Slider : public Component {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    static void Register();

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    ObjectRef fillRect;

    float value() const;
    void SetValue(float v);
    // 0 at minValue, 1 at maxValue; 0 for an empty range.
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    // Shows the value on the fill object; done on every change and after every frame.
    void ApplyFill();

    void Start() override { ApplyFill(); }
    void LateUpdate() override { ApplyFill(); }

  private:
    float Constrain(float v) const;

    float value_ = 0.0f;
};

}  // namespace engine
