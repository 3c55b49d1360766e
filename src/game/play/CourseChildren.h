#pragma once

#include <array>
#include <string_view>

#include "game/play/PrefabChild.h"

namespace game {

// The touch marker shown where a drag began.
struct IconoToqueChildren {
    static constexpr std::string_view kPath = "IconoToque";
    static constexpr PrefabChild kMarcador{0, "Marcador"};
    static constexpr std::array kAll{kMarcador};
};

// The two side limits, under the object that carries `LimitesController`.
struct LimitesChildren {
    static constexpr std::string_view kPath = "Limites";
    static constexpr PrefabChild kLimiteIzq{0, "LimiteIzq"};
    static constexpr PrefabChild kLimiteDer{1, "LimiteDer"};
    static constexpr std::array kAll{kLimiteIzq, kLimiteDer};
};

// The edge markers of the camera's confiner.
struct MapConfinerChildren {
    static constexpr std::string_view kPath = "MapConfiner";
    static constexpr PrefabChild kBordeIzq{0, "BordeIzq"};
    static constexpr PrefabChild kBordeDer{1, "BordeDer"};
    static constexpr std::array kAll{kBordeIzq, kBordeDer};
};

}  // namespace game
