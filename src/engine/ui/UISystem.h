#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"
#include "engine/ui/UIFocus.h"

namespace engine {

class GameObject;
class World;

// Delivers the primary pointer to the UI before the behaviours' Update.
//
// On a press the hit query runs at the press position and the front-most element's object
// gets pointer-down: its PointerEvents, and nothing else (an object without PointerEvents
// takes the press and nothing happens; what is behind it gets nothing). On the release, the
// object that received the down gets pointer-up wherever the pointer is by then. A press and
// a release in the same frame are both delivered, in the order they happened.
//
// The pointer comes from the Input service of the world (world.services().Get<Input>()).
// Before it is delivered, the keys may walk the focus and tap the focused element (UIFocus).
class UISystem : public WorldSystem {
  public:
    explicit UISystem(World& world) : world_(world) {}

    // Adds a UISystem to the world (once) and returns it.
    static UISystem& Install(World& world);

    void BeforeUpdate() override;
    void AfterUpdate() override;

    UIFocus& focus() { return focus_; }
    const UIFocus& focus() const { return focus_; }

    // The object holding the current press, or null.
    GameObject* pressed() const;

    // Delivery without the Input service, for tools and tests.
    void PointerDown(Vec2 screenPoint);
    void PointerUp();

  private:
    World& world_;
    UIFocus focus_;
    bool wasPressed_ = false;
    std::uint64_t pressedId_ = 0;
};

}  // namespace engine
