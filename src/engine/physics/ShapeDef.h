#pragma once

#include <cstdint>

namespace engine {

// Material and flags of a shape, whatever its geometry.
struct ShapeDef {
    float friction = 0.4f;
    float bounciness = 0.0f;       // restitution, 0 = no bounce, 1 = elastic
    float bounceThreshold = 1.0f;  // approach speeds below this never bounce (stops jitter)
    float density = 1.0f;          // mass per area; sensors carry no mass whatever this says
    // Times a body's own rolling slowing while it rolls on this shape (see PhysicsMaterial.h).
    float rollingResistance = 1.0f;
    bool isSensor = false;  // a trigger area: reports overlaps, never pushes
    bool enabled = true;
    std::uint64_t userData = 0;  // the owner's id, handed back in contact events
};

}  // namespace engine
