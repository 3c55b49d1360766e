#pragma once

#include <array>
#include <string_view>

#include "game/play/PrefabChild.h"

namespace game {

// The level's heads-up display.
struct HudChildren {
    static constexpr std::string_view kPath = "CanvasHud";
    static constexpr PrefabChild kNivel{1, "Nivel"};
    static constexpr std::array kAll{kNivel};
};

// The level's number, under `HudChildren::kNivel`.
struct HudNivelChildren {
    static constexpr std::string_view kPath = "CanvasHud/Nivel";
    static constexpr PrefabChild kTextoNivel{0, "TextoNivel"};
    static constexpr std::array kAll{kTextoNivel};
};

}  // namespace game
