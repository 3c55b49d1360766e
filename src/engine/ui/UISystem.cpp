#include "engine/ui/UISystem.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/ObjectRef.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIRaycast.h"

namespace engine {

namespace {

// Sends to every runnable PointerEvents of the object; whether there was one.
template <typename Fn>
bool SendPointer(World& world, GameObject& object, Fn&& fn) {
    bool handled = false;
    world.SendToComponents(object, [&](Component& c) {
        if (auto* events = dynamic_cast<PointerEvents*>(&c)) {
            handled = true;
            fn(*events);
        }
    });
    return handled;
}

}  // namespace

UISystem& UISystem::Install(World& world) {
    if (UISystem* existing = world.GetSystem<UISystem>()) return *existing;
    return world.AddSystem(std::make_unique<UISystem>(world));
}

GameObject* UISystem::pressed() const {
    return FindLiveObject(world_, pressedId_);
}

void UISystem::PointerDown(Vec2 screenPoint) {
    pressedId_ = 0;
    const std::vector<UIHit> hits = RaycastAll(world_, screenPoint);
    if (hits.empty()) return;
    GameObject& front = *hits.front().object;
    const std::uint64_t id = front.id();
    if (SendPointer(world_, front, [](PointerEvents& e) { e.InvokeDown(); })) pressedId_ = id;
}

void UISystem::PointerUp() {
    GameObject* target = FindLiveObject(world_, pressedId_);
    pressedId_ = 0;
    if (target) SendPointer(world_, *target, [](PointerEvents& e) { e.InvokeUp(); });
}

void UISystem::BeforeUpdate() {
    Input* input = world_.services().Get<Input>();
    if (!input) return;
    focus_.BeforePointer(*input);
    const PointerState& p = input->pointer();
    // The batch keeps only edges and the final state; with the state of the last frame that
    // still tells the order of up to three events (a release, a tap, a tap and a press).
    if (wasPressed_) {
        if (p.upThisFrame || !p.pressed) {
            PointerUp();
            if (p.downThisFrame) {
                PointerDown(p.downPosition);
                if (!p.pressed) PointerUp();
            }
        }
    } else if (p.downThisFrame) {
        PointerDown(p.downPosition);
        if (p.upThisFrame) {
            PointerUp();
            if (p.pressed) PointerDown(p.downPosition);
        }
    }
    wasPressed_ = p.pressed;
}

void UISystem::AfterUpdate() {
    if (const Input* input = world_.services().Get<Input>()) focus_.AfterUpdate(world_, *input);
}

}  // namespace engine
