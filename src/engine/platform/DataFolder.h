#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Where the game keeps its files: `overrideDir` when given (from --data-dir), otherwise
// $XDG_DATA_HOME/minigolf, otherwise $HOME/.local/share/minigolf (the home folder of the
// user's account when HOME is unset). A relative XDG_DATA_HOME is ignored, as the XDG rules
// ask. The result is absolute. nullopt only when no home folder can be found at all.
std::optional<std::filesystem::path> ResolveDataFolder(
    const std::optional<std::filesystem::path>& overrideDir = std::nullopt);

// Resolves the data folder and creates it (with its parents) when missing; a folder the
// game creates itself is private to the user. nullopt and a message when it cannot be had.
std::optional<std::filesystem::path> OpenDataFolder(
    const std::optional<std::filesystem::path>& overrideDir = std::nullopt,
    std::string* error = nullptr);

}  // namespace engine
