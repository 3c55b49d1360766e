#pragma once

#include <string_view>

namespace engine {

// What a surface is made of, named by a collider's `material` in the scene file.
struct PhysicsMaterial {
    float friction = 0.4f;
    float bounciness = 0.0f;
    // Times the rolling body's own slowing (its rollingResistance and rollingDrag) while it
    // touches this surface: above 1 holds a ball back, below 1 lets it slide on.
    float rollingResistance = 1.0f;
};

// The named materials: "grass", "sand", "ice", "snow", "rock", "wood", "rubber", "metal".
// nullptr for a name that is none of them.
const PhysicsMaterial* FindPhysicsMaterial(std::string_view name);

}  // namespace engine
