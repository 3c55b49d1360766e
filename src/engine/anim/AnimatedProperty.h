#pragma once

#include <optional>
#include <string_view>

namespace engine {

class GameObject;

// What a track of a clip drives on its target object.
enum class AnimatedProperty {
    LocalPositionX,     // "localPosition.x": the Transform
    LocalPositionY,     // "localPosition.y"
    AnchoredPositionX,  // "anchoredPosition.x": the RectTransform
    AnchoredPositionY,  // "anchoredPosition.y"
    SizeDeltaX,         // "sizeDelta.x"
    SizeDeltaY,         // "sizeDelta.y"
    LocalScaleX,        // "localScale.x"
    LocalScaleY,        // "localScale.y"
    LocalScaleXY,       // "localScale.xy": both at once
    LocalRotation,      // "localRotation": degrees, counter-clockwise
    ColorR,             // "color.r": the first ColorTarget (Image, Text, sprite)
    ColorG,             // "color.g"
    ColorB,             // "color.b"
    ColorA,             // "color.a"
    GroupAlpha,         // "canvasGroup.alpha"
    FillAmount,         // "fillAmount": the Image
    Active,             // "active": the object's active flag, on at 0.5 and above; always stepped
};

std::optional<AnimatedProperty> ParseAnimatedProperty(std::string_view name);
std::string_view AnimatedPropertyName(AnimatedProperty property);

// Sets the property on the object; false when the object lacks the component it needs.
bool ApplyAnimatedProperty(GameObject& target, AnimatedProperty property, float value);

}  // namespace engine
