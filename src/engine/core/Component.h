#pragma once

#include <string>

#include "engine/core/Collision.h"

namespace engine {

class GameObject;
class Transform;
class World;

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
    void SetEnabled(bool enabled);
    // Active in the hierarchy, enabled and not destroyed: the hooks may run.
    bool isActiveAndEnabled() const;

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

    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable ran and OnDisable has not yet
};

}  // namespace engine
