#pragma once

#include <memory>

#include "engine/gfx/FontFaces.h"
#include "engine/gfx/TextMeasure.h"

namespace engine {

// Measures text with the fonts alone, no window or renderer needed: each text is laid out
// as the renderer lays it out (the same font, size, wrap and alignment), and its size kept.
class FontTextMeasure : public TextMeasure {
  public:
    FontTextMeasure();
    explicit FontTextMeasure(FontFiles files);
    ~FontTextMeasure() override;
    FontTextMeasure(const FontTextMeasure&) = delete;
    FontTextMeasure& operator=(const FontTextMeasure&) = delete;

    Vec2 Measure(std::string_view text, const TextStyle& style) override;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
