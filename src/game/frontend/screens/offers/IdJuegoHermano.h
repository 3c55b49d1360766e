#pragma once

#include <string_view>

namespace game {

// The store identifier of the studio's other game, which the menu's offer points to.
inline constexpr std::string_view kIdJuegoHermano = "org.example.skyhopper";

}  // namespace game
