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

// The hole's pictures: the cup and its flag.
struct HoyoChildren {
    static constexpr std::string_view kPath = "Hoyo";
    static constexpr PrefabChild kCopa{0, "Copa"};
    static constexpr PrefabChild kBandera{1, "Bandera"};
    static constexpr std::array kAll{kCopa, kBandera};
};

// The marker of a cup out of view, on the level's heads-up display.
struct IndicadorHoyoChildren {
    static constexpr std::string_view kPath = "CanvasHud/IndicadorHoyo";
    static constexpr PrefabChild kFlecha{0, "Flecha"};
    static constexpr PrefabChild kIcono{1, "Icono"};
    static constexpr std::array kAll{kFlecha, kIcono};
};

}  // namespace game
