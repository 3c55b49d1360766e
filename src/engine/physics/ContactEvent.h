#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsIds.h"

namespace engine {

enum class ContactPhase : std::uint8_t { Enter, Stay, Exit };

// One shape of a touching pair, with what its owner needs to be found.
struct ContactSide {
    ShapeId shape;
    BodyId body;
    std::uint64_t shapeUserData = 0;
    std::uint64_t bodyUserData = 0;
    bool isSensor = false;
};

// A change or continuation of contact between two shapes during the last step.
// A trigger event pairs a sensor (always side `a`) with a non-sensor shape; a collision pairs
// two non-sensor shapes. The data below is that of the first touch and is only meaningful
// for collisions: `normal` points from a to b, `relativeVelocity` is the velocity of b's body
// minus that of a's, `point` is in world space.
// The sides may name shapes destroyed since: check PhysicsWorld::IsAlive before using them.
struct ContactEvent {
    ContactPhase phase = ContactPhase::Enter;
    bool isTrigger = false;
    ContactSide a;
    ContactSide b;
    Vec2 relativeVelocity;
    Vec2 normal;
    Vec2 point;

    // The same event as seen from side b.
    ContactEvent Swapped() const {
        ContactEvent e = *this;
        e.a = b;
        e.b = a;
        e.relativeVelocity = -relativeVelocity;
        e.normal = -normal;
        return e;
    }
};

}  // namespace engine
