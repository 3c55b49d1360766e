#pragma once

#include <cstdint>
#include <string>

#include "game/state/SavedMembers.h"

namespace game {

// The career as the save file carries it: a plain copy of the store's saved members, with
// the values of a new career.
struct GameData {
#define GAME_SAVED_MEMBER(file, store, type, initial, range) type file = initial;
    GAME_SAVED_MEMBERS(GAME_SAVED_MEMBER)
#undef GAME_SAVED_MEMBER

    bool operator==(const GameData&) const = default;
};

}  // namespace game
