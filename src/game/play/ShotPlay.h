#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/input/InputScript.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace game {

class Ball;
class HoyoColliderController;
class TouchBall;

// A hole as a program that plays shots sees it (the shot search, the scenario tests): whether a
// shot may start, the drag that plays one, and how it ended, in the ball's own terms. It looks
// the ball, the shot input and the hole up on every call, since a scene load replaces them; no
// behaviour uses it.
class ShotPlay {
  public:
    // Feeds one pointer event at a screen point and runs the frame that takes it.
    using Press = std::function<void(engine::InputScript::Action, engine::Vec2 screen)>;

    explicit ShotPlay(engine::World& world) : world_(world) {}

    // Null where the scene has none.
    Ball* ball() const;
    TouchBall* touch() const;
    HoyoColliderController* hole() const;

    // A drag may start now: the ball lies still on the ground with balls left, no shot is under
    // way or being settled, and it is neither paused nor sunk.
    bool CanShoot() const;
    // The hole has the ball.
    bool Holed() const;
    // The last ball lies still outside the hole and is held there: the level decides what
    // follows.
    bool OutOfBalls() const;
    // The stop check has settled the last shot: none is under way or being checked.
    bool Settled() const;

    // The pull, in world units, that flies the ball at `angleDeg` (0 to the right, 90 up) with
    // the effective drag `effective`.
    static engine::Vec2 DragFor(float angleDeg, float effective);
    // A drag as a player makes it: the press on the world point under the screen's centre,
    // three moves (one frame each) along `worldDrag` and, with `release`, the release at its
    // end. Each point is turned into a screen point by the main camera as it stands then.
    // Throws std::runtime_error when the scene has no main camera.
    void Drag(engine::Vec2 worldDrag, const Press& press, bool release = true) const;
    void Shoot(float angleDeg, float effective, const Press& press) const {
        Drag(DragFor(angleDeg, effective), press);
    }

  private:
    const engine::Camera& MainCamera() const;

    engine::World& world_;
};

}  // namespace game
