/*
 * Picks the pause from two flags on the ball; the practice flag counts only while desafioDiario is
 * set. A ball found here stays in the caller's pointer.
 */
#include "game/frontend/screens/pause/ModoPausa.h"

#include "engine/core/World.h"
#include "game/play/Ball.h"

namespace game {

ModoPausa ElegirModoPausa(engine::World& world, Ball*& ball) {
    if (!ball) ball = world.FindObjectOfType<Ball>();
    if (!ball || !ball->desafioDiario) return ModoPausa::Normal;
    return ball->desafioDiarioPractica ? ModoPausa::DesafioDiarioPractica
                                       : ModoPausa::DesafioDiario;
}

}  // namespace game
