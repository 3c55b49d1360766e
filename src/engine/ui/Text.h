#pragma once

#include <string>

#include "engine/core/ColorTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/gfx/FontFaces.h"
#include "engine/gfx/TextRenderer.h"

namespace engine {

// Text laid out in its object's rectangle. `fontSize` is in canvas units (reference pixels),
// so text grows and shrinks with the canvas. With `wrap` the words wrap to the rectangle's
// width; otherwise lines break only at '\n' and may overflow. An outline (`outlineWidth`
// above 0) or a drop shadow (`shadowOffset` not zero, canvas units, y up) is drawn under the
// text; both fade with it.
class Text : public Component, public ColorTarget {
  public:
    static void Register();

    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    void SetAlpha(float alpha) { color.a = alpha; }

    std::string text;
    FontFace font = FontFace::Body;
    float fontSize = 36.0f;
    Color color = Color::White();
    TextAlign align = TextAlign::Center;
    TextVAlign verticalAlign = TextVAlign::Middle;
    bool wrap = true;
    float outlineWidth = 0.0f;
    Color outlineColor = Color::Black();
    Vec2 shadowOffset;
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    bool raycastTarget = true;
};

}  // namespace engine
