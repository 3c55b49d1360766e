#pragma once

namespace game {

// Registers every behaviour of the game with the content registry, once per program.
void RegisterGame();

}  // namespace game
