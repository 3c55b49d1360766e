#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Collision.h"

namespace engine {

class Component;
class GameObject;
class Transform;
class World;

// The per-frame hooks a class overrides. The frame walks only the components that have each,
// so the hundreds of sprites, colliders and UI parts of a level cost nothing per frame; the
// physics hands a touch that goes on (sent every step) only to objects that listen for it.
enum FrameHook : std::uint8_t {
    kFixedUpdateHook = 1,
    kUpdateHook = 2,
    kLateUpdateHook = 4,
    kStayHook = 8,  // OnTriggerStay or OnCollisionStay
    kAllFrameHooks = 15,
};

// A class that does not declare the hook (nor does any base below Component): taking its
// address names Component's. One that declares it privately fails the test, and counts as
// having it, which is always safe.
template <typename T>
concept KeepsFixedUpdate = requires {
    { &T::FixedUpdate } -> std::same_as<void (Component::*)()>;
};
template <typename T>
concept KeepsUpdate = requires {
    { &T::Update } -> std::same_as<void (Component::*)()>;
};
template <typename T>
concept KeepsLateUpdate = requires {
    { &T::LateUpdate } -> std::same_as<void (Component::*)()>;
};

template <typename T>
concept KeepsTriggerStay = requires {
    { &T::OnTriggerStay } -> std::same_as<void (Component::*)(GameObject&)>;
};
template <typename T>
concept KeepsCollisionStay = requires {
    { &T::OnCollisionStay } -> std::same_as<void (Component::*)(const Collision&)>;
};

template <typename T>
constexpr std::uint8_t FrameHooksOf() {
    std::uint8_t hooks = 0;
    if (!KeepsFixedUpdate<T>) hooks |= kFixedUpdateHook;
    if (!KeepsUpdate<T>) hooks |= kUpdateHook;
    if (!KeepsLateUpdate<T>) hooks |= kLateUpdateHook;
    if (!KeepsTriggerStay<T> || !KeepsCollisionStay<T>) hooks |= kStayHook;
    return hooks;
}

// Something attached to an object. The world calls these hooks, in this order and only
// while the object is active in the hierarchy (and, from OnEnable on, the component enabled):
//   Awake      once, when the object is first active (even if the component is disabled)
//   OnEnable   each time it becomes active and enabled; OnDisable the reverse
//   Start      once, before its first FixedUpdate or Update
//   FixedUpdate  every physics step of 0.02 s of game time, before the step
//   Update     every frame; LateUpdate after every Update and the sequences
//   trigger and collision hooks: after a physics step, with the other object
//   OnFocus    when the application gains or loses focus
//   OnDestroy  once, when the object is destroyed or its scene unloaded (if it ever woke)
// A destroyed object's components are never called again.
class Component {
  public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    // Whether the class may do something in the hook (see FrameHook).
    bool HasHook(FrameHook hook) const { return (frameHooks_ & hook) != 0; }
    void SetEnabled(bool enabled);
    // Active in the hierarchy, enabled and not destroyed: the hooks may run.
    bool isActiveAndEnabled() const;

    // A new component that knows which frame hooks its class has; one made otherwise (plain
    // make_unique) is called for all of them.
    template <typename T, typename... Args>
    static std::unique_ptr<T> Make(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        static_cast<Component&>(*component).frameHooks_ = FrameHooksOf<T>();
        return component;
    }

    // Expires when the component is freed, so a holder can tell it is still there without
    // keeping it alive.
    std::weak_ptr<const void> Lifetime() const;

    // The name the class registered under, for content and inspection ("" if it never did).
    virtual const char* TypeName() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(GameObject& /*other*/) {}
    virtual void OnTriggerStay(GameObject& /*other*/) {}
    virtual void OnTriggerExit(GameObject& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnFocus(bool /*focused*/) {}

  protected:
    Component() = default;

  private:
    friend class GameObject;
    friend class World;
    friend class ComponentIndex;

    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable ran and OnDisable has not yet
    std::uint8_t frameHooks_ = kAllFrameHooks;
    bool awaitingStart_ = false;    // in the world's list of components to start
    bool indexed_ = false;          // in the world's lists by type: it can be found
    std::uint64_t addedOrder_ = 0;  // when it was added to the world; finds keep this order
    mutable std::shared_ptr<const void> lifetime_;  // made on the first Lifetime()
};

}  // namespace engine
