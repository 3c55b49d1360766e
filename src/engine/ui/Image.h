#pragma once

#include <string>

#include "engine/core/ColorTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A picture filling its object's rectangle: the sprite `sprite` (a name under
// assets/sprites, tinted by `color`), or without a sprite a plain rectangle of `color` with
// round corners of `cornerRadius` canvas units and an optional border.
//
// A fill method other than None draws only the part `fillAmount` (0..1) of the rectangle,
// growing from `fillOrigin` (for bars): Horizontal grows from the left (origin 0) or the
// right (origin 1), Vertical from the bottom (origin 0) or the top (origin 1).
class Image : public Component, public ColorTarget {
  public:
    enum class FillMethod { None, Horizontal, Vertical };

    static void Register();

    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    // Sets the alpha only, keeping red, green and blue.
    void SetAlpha(float alpha) { color.a = alpha; }

    std::string sprite;
    Color color = Color::White();
    float cornerRadius = 0.0f;
    float borderWidth = 0.0f;  // canvas units; 0 draws no border
    Color borderColor = Color::Black();
    bool preserveAspect = false;  // a sprite keeps its own shape, centred in the rectangle
    bool raycastTarget = true;
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
};

}  // namespace engine
