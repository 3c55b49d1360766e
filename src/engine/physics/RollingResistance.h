#pragma once

#include "engine/core/Math.h"

namespace engine {

// The solver has no rolling resistance, so a rolling ball would never stop on flat ground.
// After every step, for a dynamic body that touches at least one non-sensor shape:
//   deceleration  a = resistance + drag * speed            (units/s^2)
//   speed         reduced by a * dt, never below zero (direction kept, never reversed)
//   spin          reduced by a * dt / rollRadius, never through zero
// rollRadius is that of the disk with the body's mass and inertia (exactly the radius for a
// circle), so a ball that rolls without slipping keeps rolling without slipping while it slows.
// A body in flight is not touched at all.
// Rest: while touching, once speed and rim speed (spin * rollRadius) have both stayed below
// restSpeed for restTime, both velocities are set to zero and the count starts again; on ground
// that cannot hold the body it simply picks up speed again.
struct RollingParams {
    float resistance = 0.0f;
    float drag = 0.0f;
    float restSpeed = 0.0f;
    float restTime = 0.0f;
    float rollRadius = 0.0f;  // 0 leaves the spin alone
};

struct RollingState {
    float slowTime = 0.0f;  // how long the body has been slow while touching
};

struct RollingVelocity {
    Vec2 linear;
    float angular = 0.0f;  // radians/s
};

// Returns the velocity after the rule above for one step of `dt` seconds.
RollingVelocity ApplyRolling(RollingVelocity velocity, const RollingParams& params,
                             RollingState& state, bool touching, float dt);

}  // namespace engine
