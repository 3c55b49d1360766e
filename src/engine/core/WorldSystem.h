#pragma once

namespace engine {

// An engine service that takes part in the frame (physics, animation, audio, ...).
// The world calls the hooks at fixed points of the frame; see World::Step.
class WorldSystem {
  public:
    virtual ~WorldSystem() = default;
    // After the behaviours' FixedUpdate, once per fixed step of game time.
    virtual void FixedStep(float /*dt*/) {}
    // After the fixed steps, before Start and Update: pointer events reach handlers here.
    virtual void BeforeUpdate() {}
    // After Update, the scheduled calls and the sequences; before LateUpdate.
    virtual void AfterUpdate() {}
    // After LateUpdate.
    virtual void LateFrame() {}
    // After deferred destruction and any scene load.
    virtual void EndFrame() {}
};

}  // namespace engine
