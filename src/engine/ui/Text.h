#pragma once

#include <string>

#include "engine/core/ColorTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/gfx/FontFaces.h"
#include "engine/gfx/TextRenderer.h"
#include "engine/ui/TextCatalogue.h"

namespace engine {
struct UIFrame;
}

namespace engine {

// Text laid out in its object's rectangle. `fontSize` is in canvas units (reference pixels),
// so text grows and shrinks with the canvas. With `wrap` the words wrap to the rectangle's
// width; otherwise lines break only at '\n' and may overflow. An outline (`outlineWidth`
// above 0) or a drop shadow (`shadowOffset` not zero, canvas units, y up) is drawn under the
// text; both fade with it.
//
// A text with a `key` shows that key's text of the world's catalogue (see TextCatalogue),
// its placeholders filled from `args`, and follows every change of language; `text` then
// holds what is shown. A text written literally (numbers) has no key.
// How a text sits in its box: both in pixels at its canvas's scale (a window's entrance
// animation aside, so a hidden panel measures as it will show). The overflow of a text that
// shrank to its smallest size and still passes its box is more than 0.
struct TextFit {
    Vec2 box;
    float sizePx = 0.0f;    // the size the text is drawn at
    Vec2 drawn;             // the block the text takes at that size
    float overflow = 0.0f;  // how far the block passes the box on either axis; 0 when it fits
};

class Text : public Component, public ColorTarget {
  public:
    static void Register();

    // Shows the catalogue's text of `key` from now on, in whatever language is chosen.
    void Show(TextKey key, TextArgs values = {});
    // Shows `value` as it is (a number, a name that is not the game's); the key is dropped.
    void ShowLiteral(std::string value);
    // Shows this key's text in the catalogue's current language; a text without key stays.
    void Localise(const TextCatalogue& catalogue);
    // The box of this text laid out in `frame` and the block `measure` draws it in.
    TextFit Fit(const UIFrame& frame, TextMeasure& measure) const;

    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    void SetAlpha(float alpha) { color.a = alpha; }

    std::string text;
    std::string key;
    TextArgs args;
    FontFace font = FontFace::Body;
    float fontSize = 36.0f;
    // Above 0, a text too large for its box is drawn smaller, down to this size (canvas units).
    float minFontSize = 0.0f;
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
