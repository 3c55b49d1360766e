#pragma once

#include "engine/core/Math.h"

namespace game {

// What a drag from `start` to `end` (world points) aims: the shot flies from the end
// towards the start, as from a slingshot.
struct Tiro {
    float distance = 0.0f;   // effective drag: world length / 1.5, capped at the limit
    engine::Vec2 direction;  // unit vector from end towards start
    engine::Vec2 force;      // the impulse of the shot
    bool golpear = false;    // long enough to be a shot
};

// World length of a drag per unit of effective drag.
inline constexpr float kEscalaArrastre = 1.5f;

Tiro CalcularTiro(engine::Vec2 start, engine::Vec2 end, float pushForce, float minDistance,
                  float maxDistance);

// The longest effective drag for a shot power: 2 at power 20, +1 for every 40 power.
float DistanciaMaxima(float maxDistanceBase, int powerPlayer);

// The golfer swings weakly below this strength (effective drag x push force).
inline constexpr float kFuerzaGolpeFuerte = 10.0f;

}  // namespace game
