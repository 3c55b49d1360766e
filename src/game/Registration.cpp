#include "game/Registration.h"

namespace game {

void RegisterGame() {}

}  // namespace game
