#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Input;
class World;

// Walking the UI without a pointer. The focusable elements are those a tap at their centre
// would reach: an object with PointerEvents that the hit query puts in front there, so only the
// buttons of the front-most panel count. A direction button moves the focus to the nearest one
// that way; confirm taps the focused one through the pointer (down, and up a frame later), so it
// acts exactly as a finger would. The focus shows once keys are used and goes with the pointer.
class UIFocus {
  public:
    // One focusable element, in screen pixels.
    struct Element {
        GameObject* object = nullptr;
        Vec2 centre;
        Vec2 halfSize;
    };

    // The names (beginnings of names) of the content's close and back buttons: the back
    // button (a gamepad's B, Backspace) taps the front-most such button that can be reached.
    void SetBackNames(std::vector<std::string> prefixes) { backNames_ = std::move(prefixes); }

    // Before the pointer is delivered to the UI: presses or lets go for the focused element.
    void BeforePointer(Input& input);
    // After the behaviours' Update, so that a behaviour that took the direction buttons this
    // frame has said so: walks the focus, and a confirm asks for the tap on the next frame.
    void AfterUpdate(World& world, const Input& input);
    // The focused element when the focus shows and it can still be reached; null otherwise.
    GameObject* focused(World& world) const;
    // Its rectangle on screen (top-left and size), for drawing the ring.
    std::optional<std::pair<Vec2, Vec2>> RingRect(World& world) const;

    // Every focusable element now, in hierarchy order. A search of the UI: called on key
    // presses, never on every frame.
    static std::vector<Element> Focusable(World& world);
    // The element to go to from `from` in the direction `step` (screen pixels, y down), or
    // null when there is none that way.
    static const Element* Next(const std::vector<Element>& elements, Vec2 from, Vec2 step);

  private:
    std::uint64_t focusedId_ = 0;
    bool shown_ = false;
    std::vector<std::string> backNames_;
    std::optional<Vec2> pendingPress_;
    std::optional<Vec2> pendingRelease_;
};

}  // namespace engine
