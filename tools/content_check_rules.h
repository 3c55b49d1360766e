#pragma once

#include <span>
#include <string>
#include <string_view>

#include "content_check_core.h"

namespace content_check {

// Which component fields hold a scene name. Add a row when a component gets a new one.
inline constexpr FieldRule kSceneNameFields[] = {
    // The level controller: this hole, the next one, the first hole of the world.
    {"GameControl", Match::Exact, "levelName"},
    {"GameControl", Match::Exact, "SiguienteLevelName"},
    {"GameControl", Match::Exact, "primerLevel"},
    // Button targets, in any component.
    {"", Match::Exact, "sceneName"},
    {"", Match::Exact, "levelName"},
    {"", Match::Exact, "primerLevel"},
    {"", Match::EndsWith, "LevelName"},
    {"", Match::EndsWith, "Scene"},
    {"", Match::EndsWith, "escena"},
};

// Scenes the game's code loads by a literal name.
inline constexpr CodeScene kScenesLoadedByCode[] = {
    {"Inicio", "src/app/Runtime.cpp: DefaultStartScene"},
    {"MenuPrincipal",
     "src/game/frontend/screens/first_run/PrimeraVezController.cpp: IniciarMenuPrincipal"},
    {"MenuPrincipal", "src/game/level/GameControl.cpp: GameControl::VolverMenu"},
    {"GameOver", "src/game/level/GameControl.cpp: GameControl::CargarGameOver"},
    {"MenuOpciones", "the main menu's options button"},
};

// Named scenes whose files later work brings. The check fails once a file exists or nothing
// names the scene any more, so this list only shrinks; every named scene exists now.
inline constexpr std::span<const std::string_view> kAllowedMissingScenes = {};

// Values the game cannot show or play.
inline std::string AtMostSevenOwnBalls(const nlohmann::json& value) {
    // With the extra ball every player owns, 7 fill the ball row's 8 places.
    if (value.is_number_integer() && value.get<long long>() >= 0 && value.get<long long>() <= 7)
        return "";
    return "a hole's own balls must be 0 to 7 (its stock, with the extra ball, is at most 8)";
}

inline std::string StockOfOneToEight(const nlohmann::json& value) {
    // The ball row has 8 places, and a hole that starts without a ball cannot be played.
    if (value.is_number_integer() && value.get<long long>() >= 1 && value.get<long long>() <= 8)
        return "";
    return "a hole's stock must be 1 to 8 balls (the ball row has 8 places)";
}

inline std::string PricesForEveryLevel(const nlohmann::json& value) {
    // Read at the player's level, 1 to 40; index 0 is never read.
    if (value.is_array() && value.size() >= 41) return "";
    return "the price list needs 41 entries (levels 1 to 40 at their own index)";
}

inline constexpr ValueRule kValueRules[] = {
    {"CompruebaBolasController", "_numeroTirosMax", AtMostSevenOwnBalls},
    // The ball's own stock, before the ball row sets it, and the balls it has left of it.
    {"Ball", "tirosMax", StockOfOneToEight},
    {"Ball", "tiros", StockOfOneToEight},
    {"PrecioUpgradeCharacterController", "_precios", PricesForEveryLevel},
};

// The menu's behaviours that read the world table.
inline constexpr std::string_view kWorldTableReaders[] = {
    "SeleccionMundoController", "BotonIniciarJuegoController", "VistaMundoSeleccionado",
    "CompruebaMundoController"};

inline constexpr Rules kGameRules{kSceneNameFields,      kScenesLoadedByCode,
                                  kAllowedMissingScenes, "tools/content_check_rules.h",
                                  kValueRules,           kWorldTableReaders};

}  // namespace content_check
