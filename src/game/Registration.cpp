#include "game/Registration.h"

#include "game/state/DataManager.h"

namespace game {

void RegisterGame() { DataManager::Register(); }

}  // namespace game
