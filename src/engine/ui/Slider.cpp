/*
 * Keeps a number within a range and shows its share of that range on a fill object. Setters
 * constrain the value, store it and update the fill at once. Reads constrain it again, because the
 * limits are public fields that can change after the value was stored. The fill is also refreshed
 * on Start and in every LateUpdate, which picks up such changes without a setter call.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Accepts limits in either order. NaN and infinities become the lower limit, as NaN would pass
// through comparisons unpredictably. Clamping comes after rounding, so the range wins: with whole
// numbers in 0 to 2.5, 2.5 rounds to 3 and ends as 2.5.
float Slider::Constrain(float v) const {
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    if (!std::isfinite(v)) v = lo;
    if (wholeNumbers) v = std::round(v);
    return Clamp(v, lo, hi);
}

float Slider::value() const {
    return Constrain(value_);
}

void Slider::SetValue(float v) {
    value_ = Constrain(v);
    ApplyFill();
}

float Slider::normalizedValue() const {
    // The span keeps its sign, so a reversed range works: from 10 down to 0, the value 7.5 gives
    // -2.5 / -10 = 0.25.
    const float span = maxValue - minValue;
    // Avoids dividing by zero when both limits are equal.
    if (std::abs(span) < 1e-12f) return 0.0f;
    return Clamp01((value() - minValue) / span);
}

void Slider::SetNormalizedValue(float t) {
    // Goes through SetValue, so whole numbers snap: 0.3 on a range of 0 to 10 gives 3, and so does
    // 0.33.
    SetValue(Lerp(minValue, maxValue, Clamp01(t)));
}

void Slider::ApplyFill() {
    // The first child is used only when no reference is set. A reference to a destroyed object
    // gives null and leaves the fill alone.
    GameObject* fill = fillRect.empty() ? gameObject().child(0) : fillRect.Get(world());
    if (!fill) return;
    const float t = normalizedValue();
    // An image with a fill method crops itself, so its anchors stay untouched and direction plays
    // no part; the image's own method and origin decide.
    if (Image* img = fill->GetComponent<Image>();
        img && img->fillMethod != Image::FillMethod::None) {
        img->fillAmount = t;
        return;
    }
    RectTransform* rt = fill->GetComponent<RectTransform>();
    if (!rt) return;
    // Only the anchors along the bar's axis are written, keeping the layout across it. At a share
    // of 0.25, LeftToRight spans 0 to 0.25 and RightToLeft 0.75 to 1.
    switch (direction) {
        case Direction::LeftToRight:
            rt->anchorMin.x = 0.0f;
            rt->anchorMax.x = t;
            break;
        case Direction::RightToLeft:
            rt->anchorMin.x = 1.0f - t;
            rt->anchorMax.x = 1.0f;
            break;
        case Direction::BottomToTop:
            rt->anchorMin.y = 0.0f;
            rt->anchorMax.y = t;
            break;
        case Direction::TopToBottom:
            rt->anchorMin.y = 1.0f - t;
            rt->anchorMax.y = 1.0f;
            break;
    }
}

void Slider::Register() {
    Registry::Instance()
        .Type<Slider>("Slider")
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        // Kept as given and constrained when read, so the order of fields does not matter.
        .Custom(
            "value",
            [](Slider& s, const Json& j, LoadContext& ctx) {
                FieldCodec<float>::Read(s.value_, j, ctx);
            },
            [](const Slider& s) { return Json(s.value()); })
        .Custom("direction",
                [](Slider& s, const Json& j, LoadContext& ctx) {
                    std::string n;
                    FieldCodec<std::string>::Read(n, j, ctx);
                    if (n == "leftToRight") {
                        s.direction = Direction::LeftToRight;
                    } else if (n == "rightToLeft") {
                        s.direction = Direction::RightToLeft;
                    } else if (n == "bottomToTop") {
                        s.direction = Direction::BottomToTop;
                    } else if (n == "topToBottom") {
                        s.direction = Direction::TopToBottom;
                    } else {
                        // Reached for any other word, with the direction left as it was.
                        ctx.Fail(
                            "expected \"leftToRight\", \"rightToLeft\", \"bottomToTop\" or "
                            "\"topToBottom\"");
                    }
                })
        .Custom("fillRect",
                [](Slider& s, const Json& j, LoadContext& ctx) { s.fillRect.Read(j, ctx); });
}

}  // namespace engine
