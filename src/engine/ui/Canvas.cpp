#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Registry.h"

namespace engine {

namespace {
constexpr float kMinScale = 1e-4f;
}

float Canvas::ScaleFactor(const Screen& screen) const {
    const float refW = referenceResolution.x > 0.0f ? referenceResolution.x : 750.0f;
    const float refH = referenceResolution.y > 0.0f ? referenceResolution.y : 1334.0f;
    const float w = static_cast<float>(std::max(screen.width, 1));
    const float h = static_cast<float>(std::max(screen.height, 1));
    const float match = Clamp01(matchWidthOrHeight);
    const float logScale = Lerp(std::log2(w / refW), std::log2(h / refH), match);
    return std::max(std::exp2(logScale), kMinScale);
}

void Canvas::Register() {
    Registry::Instance()
        .Type<Canvas>("Canvas")
        .Field("sortOrder", &Canvas::sortOrder)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

}  // namespace engine
