/*
 * Turns a screen size into the number of screen pixels per canvas unit, and binds the canvas
 * settings to their scene file keys. The scale is worked out afresh from the public fields on each
 * call, so a changed setting counts from the next call on.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/content/Registry.h"

namespace engine {

namespace {
// Lower limit for both match modes. Canvas sizes are screen pixels divided by the factor, so it
// must not reach zero.
constexpr float kMinScale = 1e-4f;
}

float Canvas::ScaleFactor(const Screen& screen) const {
    // A zero or negative reference side falls back to its default on its own, leaving the other
    // side as set.
    const float refW = referenceResolution.x > 0.0f ? referenceResolution.x : 750.0f;
    const float refH = referenceResolution.y > 0.0f ? referenceResolution.y : 1334.0f;
    // At least one pixel, since log2 of zero is minus infinity and would spoil the blend below.
    const float w = static_cast<float>(std::max(screen.width, 1));
    const float h = static_cast<float>(std::max(screen.height, 1));
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::max(std::min(w / refW, h / refH), kMinScale);
    const float match = Clamp01(matchWidthOrHeight);
    // On a 1500x1334 screen with the default reference the ratios are 2 and 1, their logs 1 and 0.
    // A match of 0.5 gives 0.5, so the factor is about 1.41, where Expand would give 1.
    const float logScale = Lerp(std::log2(w / refW), std::log2(h / refH), match);
    return std::max(std::exp2(logScale), kMinScale);
}

void Canvas::Register() {
    Registry::Instance()
        .Type<Canvas>("Canvas")
        .Field("sortOrder", &Canvas::sortOrder)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Custom("screenMatchMode",
                [](Canvas& c, const Json& j, LoadContext& ctx) {
                    std::string mode;
                    FieldCodec<std::string>::Read(mode, j, ctx);
                    if (mode == "expand") {
                        c.screenMatchMode = ScreenMatchMode::Expand;
                    } else if (mode == "matchWidthOrHeight") {
                        c.screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
                    } else {
                        // The mode is assigned only in the matching branches, so an unknown word
                        // leaves it as it was.
                        ctx.Fail("expected \"expand\" or \"matchWidthOrHeight\"");
                    }
                })
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

}  // namespace engine
