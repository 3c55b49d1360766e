#pragma once

#include "game/state/RunReset.h"

namespace engine {
class World;
}

namespace game {

// The way out of the pause for buttons that leave the level from the pause panel: when the
// game is paused, the ball is frozen, time runs again and, with an audio manager, sound goes
// on. Nothing happens when the game is not paused.
void LiberarPausa(engine::World& world);

}  // namespace game
