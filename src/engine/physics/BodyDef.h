#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

enum class BodyType : std::uint8_t { Static, Kinematic, Dynamic };

// Everything a body starts with. Angles are in degrees, angular velocity in degrees/s.
struct BodyDef {
    BodyType type = BodyType::Static;
    Vec2 position;
    float angle = 0.0f;
    Vec2 linearVelocity;
    float angularVelocity = 0.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    float gravityScale = 1.0f;
    bool fixedRotation = false;
    // Continuous collision against moving bodies too, and sensors passed clean through within
    // a step are still reported (as Enter and Exit on that step).
    bool bullet = false;
    bool awake = true;
    bool allowSleep = true;
    bool enabled = true;  // a disabled body takes no part in the simulation at all

    // Mass in mass units; 0 or less means "from the shapes' densities" (and 1 for a dynamic
    // body whose shapes weigh nothing). An explicit mass keeps the shapes' distribution:
    // rotational inertia is the shapes' inertia scaled to this mass.
    float mass = 0.0f;

    // Slowing while the body touches a non-sensor shape (see RollingResistance.h):
    // deceleration = rollingResistance + rollingDrag * speed, in units/s^2.
    float rollingResistance = 0.0f;
    float rollingDrag = 0.0f;
    // A touching body whose speed (and rim speed) stays below restSpeed for restTime seconds is
    // stopped dead. 0 switches the rule off.
    float restSpeed = 0.05f;
    float restTime = 0.25f;

    std::uint64_t userData = 0;
};

}  // namespace engine
