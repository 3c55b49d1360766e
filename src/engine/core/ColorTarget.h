#pragma once

#include "engine/core/Math.h"

namespace engine {

// A component drawn in one colour (UI images and texts, sprites) that fades and animators
// may change without knowing which kind of drawing it is.
class ColorTarget {
  public:
    virtual ~ColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};

}  // namespace engine
