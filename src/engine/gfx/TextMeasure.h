#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace engine {

struct TextStyle;

// The size of the block a text takes when drawn, in pixels: the window's text renderer, or
// the fonts alone where there is no window (a headless run's report and the fit test).
class TextMeasure {
  public:
    virtual ~TextMeasure() = default;
    // {0, 0} for empty text or without a font.
    virtual Vec2 Measure(std::string_view text, const TextStyle& style) = 0;
};

// The whole pixel size a style's text is drawn at, and the wrap width in whole pixels (0 for
// none), as every measure and the renderer round them.
int TextPixelSize(const TextStyle& style);
int TextWrapPixels(const TextStyle& style);

}  // namespace engine
