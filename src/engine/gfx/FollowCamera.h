#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;

// The area the follow camera keeps its view inside: left and right from the x of the
// object's children 0 and 1, bottom and top from the fields.
class CameraConfiner : public Component {
  public:
    static void Register();
    float bottom = -20.0f;
    float top = 20.0f;
    float left() const;
    float right() const;
};

// A virtual camera: it drives the main camera towards its target, softly, and keeps the
// view inside a confiner. Behaviours can take its control of the main camera away (for an
// intro or a close-up) and give it back.
class FollowCamera : public Component {
  public:
    static void Register();

    GameObject* target = nullptr;
    GameObject* confiner = nullptr;  // carries a CameraConfiner
    Vec2 offset{0.0f, 1.0f};
    float damping = 0.35f;  // seconds to close most of the gap; 0 follows exactly
    // The main camera's size while this camera drives it; 0 leaves the size alone.
    float orthographicSize = 0.0f;

    bool driving() const { return driving_; }
    void SetDriving(bool driving) { driving_ = driving; }
    // Puts the main camera on its goal at once (a level's first frame).
    void SnapToTarget();
    // Where the camera would be headed with a view of these half extents (world units).
    Vec2 GoalFor(const Camera& camera, Vec2 halfExtents) const;

    void Start() override;
    void LateUpdate() override;

  private:
    Vec2 Goal(const Camera& camera) const;
    bool driving_ = true;
    mutable GameObject* confinerSeen_ = nullptr;
    mutable CameraConfiner* area_ = nullptr;
};

}  // namespace engine
