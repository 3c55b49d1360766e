#pragma once

#include <filesystem>
#include <stdexcept>

#include "game/state/GameData.h"
#include "game/state/SaveFile.h"

namespace testing_support {

// Writes the save of a new player who has closed the first tutorial: the first hole then
// plays at once instead of opening with the tutorial over a held ball.
inline void WriteTutorialSeenSave(const std::filesystem::path& dataFolder) {
    std::filesystem::create_directories(dataFolder);
    game::GameData career;
    career._tutorial1Mostrado = true;
    if (!game::SaveFile(dataFolder).Save(career))
        throw std::runtime_error("cannot write the starting save in " + dataFolder.string());
}

}  // namespace testing_support
