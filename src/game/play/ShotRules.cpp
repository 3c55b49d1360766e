/*
 * Turns a drag into distance, direction and impulse, and derives the distance limit from the
 * player's power.
 */
#include "game/play/ShotRules.h"

namespace game {

Tiro CalcularTiro(engine::Vec2 start, engine::Vec2 end, float pushForce, float minDistance,
                  float maxDistance) {
    Tiro t;
    t.distance = engine::Vec2::Distance(start, end) / kEscalaArrastre;
    t.direction = (start - end).Normalized();
    t.force = t.direction * t.distance * pushForce;
    if (t.distance <= minDistance) return t;
    // A drag 4.5 long has distance 3; with limit 2 and pushForce 10 its force drops from 30 to 20.
    if (t.distance > maxDistance) {
        t.force = (t.direction * maxDistance) * pushForce;
        t.distance = maxDistance;
    }
    t.golpear = true;
    return t;
}

float DistanciaMaxima(float maxDistanceBase, int powerPlayer) {
    return maxDistanceBase + (static_cast<float>(powerPlayer) - 20.0f) / 40.0f;
}

}  // namespace game
