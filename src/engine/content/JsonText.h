#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/content/LoadContext.h"

namespace engine {

// Limits for every JSON file the game reads from outside (scenes, prefabs, inputs): far
// above any real one, low enough that a hostile file cannot exhaust memory or the stack.
inline constexpr std::size_t kMaxContentFileBytes = 4 * 1024 * 1024;
inline constexpr int kMaxJsonDepth = 100;

// The bytes of a regular file of at most `maxBytes`; anything else (a folder, a FIFO, a
// device, a larger file) throws ContentError naming `label` and why. Never blocks on a FIFO.
std::string ReadContentFile(const std::filesystem::path& path, const std::string& label,
                            std::size_t maxBytes = kMaxContentFileBytes);

// Parses JSON nested at most kMaxJsonDepth deep. Every problem, a number out of range
// included, throws ContentError with `label`, the line and column, and what is wrong.
Json ParseJsonText(std::string_view text, const std::string& label);

}  // namespace engine
