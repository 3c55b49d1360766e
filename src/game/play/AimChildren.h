#pragma once

#include <array>
#include <string_view>

#include "game/play/PrefabChild.h"

namespace game {

// The aim preview's arrow, under the object that carries `TrayectoryNueva`.
struct AimChildren {
    static constexpr std::string_view kPath = "Ball/Flecha";
    // Shown and hidden as one.
    static constexpr PrefabChild kTrayectoriaCompleta{0, "TrayectoriaCompleta"};
    static constexpr std::array kAll{kTrayectoriaCompleta};
};

// The arrow's shaft and head, under `AimChildren::kTrayectoriaCompleta`.
struct ArrowChildren {
    static constexpr std::string_view kPath = "Ball/Flecha/TrayectoriaCompleta";
    static constexpr PrefabChild kLinea{0, "Linea"};
    static constexpr PrefabChild kPunta{1, "Punta"};
    static constexpr std::array kAll{kLinea, kPunta};
};

}  // namespace game
