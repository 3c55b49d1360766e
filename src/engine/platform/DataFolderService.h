#pragma once

#include <filesystem>

namespace engine {

// The application's persistent data folder, as a service of the world.
struct DataFolderService {
    std::filesystem::path folder;
};

}  // namespace engine
