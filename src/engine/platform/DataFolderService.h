#pragma once

#include <filesystem>

#include "engine/platform/FileSystemCalls.h"

namespace engine {

// The application's persistent data folder, as a service of the world.
struct DataFolderService {
    std::filesystem::path folder;
    // The calls a file replacement there is made of; a test puts failing ones here.
    const FileSystemCalls* calls = nullptr;

    const FileSystemCalls& Calls() const { return calls ? *calls : FileSystemCalls::Posix(); }
};

}  // namespace engine
