#pragma once

#include <cstddef>
#include <filesystem>

namespace engine {

// Removes every temporary file that WriteFileAtomically left in `folder`, whatever file it
// was for, when the process that made it no longer runs: for a folder that only the game
// writes, with files of many names (the sound cache, the recordings). Returns how many.
std::size_t RemoveStaleTemporariesIn(const std::filesystem::path& folder);

}  // namespace engine
