/*
 * Translates between the property names used for clip tracks and their enum values, and writes a
 * sampled float onto a game object. One table serves both directions of the naming.
 * AnimationClip::Sample calls ApplyAnimatedProperty per track and ignores its result, so a track
 * whose component is missing has no effect.
 */
#include "engine/anim/AnimatedProperty.h"

#include <array>
#include <utility>

#include "engine/core/ColorTarget.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

using P = AnimatedProperty;

// A new enumerator needs an entry here and a larger count. Without the entry its name does not
// parse and prints as "?"; a count larger than the list leaves zeroed pairs that read as
// LocalPositionX.
constexpr std::array<std::pair<P, std::string_view>, 17> kNames{{
    {P::LocalPositionX, "localPosition.x"},
    {P::LocalPositionY, "localPosition.y"},
    {P::AnchoredPositionX, "anchoredPosition.x"},
    {P::AnchoredPositionY, "anchoredPosition.y"},
    {P::SizeDeltaX, "sizeDelta.x"},
    {P::SizeDeltaY, "sizeDelta.y"},
    {P::LocalScaleX, "localScale.x"},
    {P::LocalScaleY, "localScale.y"},
    {P::LocalScaleXY, "localScale.xy"},
    {P::LocalRotation, "localRotation"},
    {P::ColorR, "color.r"},
    {P::ColorG, "color.g"},
    {P::ColorB, "color.b"},
    {P::ColorA, "color.a"},
    {P::GroupAlpha, "canvasGroup.alpha"},
    {P::FillAmount, "fillAmount"},
    {P::Active, "active"},
}};

// Points into the caller's colour, so the result lives only as long as `c`. It is null for a
// property that is no colour channel; ApplyAnimatedProperty dereferences it unchecked because its
// case labels admit just the four channels.
float* ColorChannel(Color& c, P property) {
    switch (property) {
        case P::ColorR:
            return &c.r;
        case P::ColorG:
            return &c.g;
        case P::ColorB:
            return &c.b;
        case P::ColorA:
            return &c.a;
        default:
            return nullptr;
    }
}

}  // namespace

// The match is exact, case included; an unknown name gives nullopt.
std::optional<AnimatedProperty> ParseAnimatedProperty(std::string_view name) {
    for (const auto& [p, n] : kNames) {
        if (n == name) return p;
    }
    return std::nullopt;
}

// The view refers to a string literal, so it stays valid for the whole run.
std::string_view AnimatedPropertyName(AnimatedProperty property) {
    for (const auto& [p, n] : kNames) {
        if (p == property) return n;
    }
    return "?";
}

bool ApplyAnimatedProperty(GameObject& target, AnimatedProperty property, float value) {
    Transform& t = target.transform();
    // Local copies: the setters take a whole vector, so changing one axis carries the others over
    // as they stand.
    Vec3 position = t.localPosition();
    Vec3 scale = t.localScale();
    switch (property) {
        case P::LocalPositionX:
            position.x = value;
            t.SetLocalPosition(position);
            return true;
        case P::LocalPositionY:
            position.y = value;
            t.SetLocalPosition(position);
            return true;
        case P::LocalScaleX:
            scale.x = value;
            t.SetLocalScale(scale);
            return true;
        case P::LocalScaleY:
            scale.y = value;
            t.SetLocalScale(scale);
            return true;
        case P::LocalScaleXY:
            scale.x = value;
            scale.y = value;
            t.SetLocalScale(scale);
            return true;
        case P::LocalRotation:
            t.SetLocalRotation(value);
            return true;
        case P::Active:
            // A curve value of 0.49 switches the object off, 0.5 switches it on.
            target.SetActive(value >= 0.5f);
            return true;
        case P::AnchoredPositionX:
        case P::AnchoredPositionY:
        case P::SizeDeltaX:
        case P::SizeDeltaY: {
            RectTransform* rt = target.GetComponent<RectTransform>();
            if (!rt) return false;
            if (property == P::AnchoredPositionX) rt->anchoredPosition.x = value;
            if (property == P::AnchoredPositionY) rt->anchoredPosition.y = value;
            if (property == P::SizeDeltaX) rt->sizeDelta.x = value;
            if (property == P::SizeDeltaY) rt->sizeDelta.y = value;
            return true;
        }
        case P::ColorR:
        case P::ColorG:
        case P::ColorB:
        case P::ColorA: {
            ColorTarget* ct = target.GetComponent<ColorTarget>();
            if (!ct) return false;
            // The colour is read, changed in one channel and written back whole, so separate
            // tracks for "color.r" and "color.a" on one object add up instead of overwriting each
            // other.
            Color c = ct->GetColor();
            *ColorChannel(c, property) = value;
            ct->SetColor(c);
            return true;
        }
        case P::GroupAlpha: {
            CanvasGroup* g = target.GetComponent<CanvasGroup>();
            if (!g) return false;
            g->alpha = value;
            return true;
        }
        case P::FillAmount: {
            Image* img = target.GetComponent<Image>();
            if (!img) return false;
            img->fillAmount = value;
            return true;
        }
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return false;
}

}  // namespace engine
