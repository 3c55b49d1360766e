#pragma once

#include <stdexcept>
#include <string>

#include "game/state/WorldTable.h"

namespace scenario {

// The game's own world table, read as the game reads it: what the tests take the worlds,
// their count and their holes from.
inline const game::WorldTable& GameWorlds() {
    static const game::WorldTable table = [] {
        std::string error;
        auto read = game::LoadWorldTable(game::WorldTable::DefaultFile(), &error);
        if (!read) throw std::runtime_error("the world table cannot be read: " + error);
        return *read;
    }();
    return table;
}

}  // namespace scenario
