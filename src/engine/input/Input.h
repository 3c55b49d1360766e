#pragma once

#include "engine/core/Math.h"

namespace engine {

// The primary pointer (mouse or first touch) in screen pixels, origin top-left, and the keys
// the game cares about. Fed by the window's events or a headless input script; read by
// behaviours and the UI once per frame.
struct PointerState {
    bool pressed = false;
    Vec2 position;
    bool downThisFrame = false;  // went down during the last event batch
    bool upThisFrame = false;    // went up during the last event batch
    Vec2 downPosition;           // where the last press began (a tap may end in the same batch)
};

class Input {
  public:
    const PointerState& pointer() const { return pointer_; }
    // Clears the per-frame edges; call before feeding a frame's events.
    void BeginFrame();
    void PointerDown(Vec2 position);
    void PointerMove(Vec2 position);
    void PointerUp(Vec2 position);

    // Keys that act on the game (pause and back).
    bool escapePressed() const { return escape_; }
    void PressEscape() { escape_ = true; }

  private:
    PointerState pointer_;
    bool escape_ = false;
};

}  // namespace engine
