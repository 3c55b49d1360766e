#pragma once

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
    {"Nivel1.1", "src/app/Runtime.cpp: DefaultStartScene"},
    {"MenuPrincipal", "src/game/level/GameControl.cpp: GameControl::VolverMenu"},
    {"GameOver", "src/game/level/GameControl.cpp: GameControl::CargarGameOver"},
    {"MenuOpciones", "the main menu's options button"},
};

// Named scenes whose files later work brings. The check fails once a file exists or nothing
// names the scene any more, so this list only shrinks.
inline constexpr std::string_view kAllowedMissingScenes[] = {
    "Nivel2.1",      // worlds 2 to 10 of holes ("Nivel2.1" to "Nivel10.1")
    "MenuOpciones",  // the options screen
    "GameOver",      // the game-over screen
};

inline constexpr Rules kGameRules{kSceneNameFields, kScenesLoadedByCode, kAllowedMissingScenes,
                                  "tools/content_check_rules.h"};

}  // namespace content_check
