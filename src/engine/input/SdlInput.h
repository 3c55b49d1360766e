#pragma once

#include "engine/input/Input.h"

union SDL_Event;

namespace engine {

// Turns SDL's mouse and touch events into the primary pointer, without doubled events
// when a touch screen also reports itself as a mouse.
class SdlInput {
  public:
    // Returns true when the event was a pointer or game key event. Mouse positions come in
    // window points and are scaled to drawable pixels; touches come normalised.
    bool Handle(Input& input, const SDL_Event& event, Vec2 pixelsPerPoint, int pixelWidth,
                int pixelHeight);

  private:
    long long activeFinger_ = -1;  // the first finger down is the pointer
};

}  // namespace engine
