#pragma once

#include <array>
#include <string_view>

#include "game/play/PrefabChild.h"

namespace game {

// The ball's children in the level prefab.
struct BallChildren {
    static constexpr std::string_view kPath = "Ball";
    static constexpr PrefabChild kImagen{0, "Imagen"};  // its alpha hides a sunk ball
    static constexpr PrefabChild kSensorSuelo{1, "SensorSuelo"};
    static constexpr PrefabChild kEstela{2, "Estela"};
    static constexpr PrefabChild kFlecha{3, "Flecha"};  // the aim preview
    static constexpr PrefabChild kSonidos{4, "Sonidos"};
    static constexpr PrefabChild kSalpicadura{5, "Salpicadura"};
    static constexpr std::array kAll{kImagen, kSensorSuelo, kEstela,
                                     kFlecha, kSonidos,     kSalpicadura};
};

// The ball's sounds, under `BallChildren::kSonidos`.
struct BallSoundChildren {
    static constexpr std::string_view kPath = "Ball/Sonidos";
    static constexpr PrefabChild kSonidoDisparo{0, "SonidoDisparo"};
    static constexpr PrefabChild kSonidoGolpe{1, "SonidoGolpe"};
    static constexpr std::array kAll{kSonidoDisparo, kSonidoGolpe};
};

}  // namespace game
