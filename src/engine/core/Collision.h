#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// What a behaviour learns about a contact with a solid body.
struct Collision {
    GameObject* other = nullptr;  // the object of the other shape
    Vec2 relativeVelocity;
    Vec2 normal;
    Vec2 point;
};

}  // namespace engine
