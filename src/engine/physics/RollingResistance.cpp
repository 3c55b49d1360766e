/*
 * Takes one step's rolling loss off a body's speed and spin, then stops the body once it has crept
 * long enough. The velocity is passed in and returned by value; the only thing that lives on
 * between steps is the caller's RollingState, so a body needs the same state handed back at each
 * step.
 */
#include "engine/physics/RollingResistance.h"

#include <cmath>

namespace engine {
namespace {

float TowardsZero(float value, float amount) {
    if (value > amount) return value - amount;
    if (value < -amount) return value + amount;
    return 0.0f;
}

}  // namespace

RollingVelocity ApplyRolling(RollingVelocity velocity, const RollingParams& params,
                             RollingState& state, bool touching, float dt) {
    if (!touching || dt <= 0.0f) {
        // Slow time must be gathered in unbroken contact, so a step in flight starts the count
        // again.
        state.slowTime = 0.0f;
        return velocity;
    }
    const float speed = velocity.linear.Length();
    const float deceleration = params.resistance + params.drag * speed;
    if (deceleration > 0.0f) {
        const float loss = deceleration * dt;
        // Resistance 1, drag 0.5, speed 4 and dt 0.1 give a loss of 0.3 and leave 3.7. Stopping
        // when speed <= loss also keeps a zero speed out of the division.
        velocity.linear = speed <= loss ? Vec2{} : velocity.linear * ((speed - loss) / speed);
        if (params.rollRadius > 0.0f) {
            velocity.angular = TowardsZero(velocity.angular, loss / params.rollRadius);
        }
    }
    if (params.restSpeed > 0.0f) {
        const float rimSpeed = std::fabs(velocity.angular) * params.rollRadius;
        if (velocity.linear.Length() < params.restSpeed && rimSpeed < params.restSpeed) {
            state.slowTime += dt;
            // A hair of tolerance so that restTime / dt steps are enough despite rounding.
            if (state.slowTime >= params.restTime - 1e-6f) {
                velocity = {};
                state.slowTime = 0.0f;
            }
        } else {
            state.slowTime = 0.0f;
        }
    }
    return velocity;
}

}  // namespace engine
