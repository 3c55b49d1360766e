#pragma once

#include <filesystem>
#include <stdexcept>

#include "game/state/GameData.h"
#include "game/state/SaveFile.h"

namespace testing_support {

// A new career as a first start writes it, every value spelt out, so that a changed default
// shows in the tests rather than passing through both sides of a comparison.
inline const game::GameData kNewCareer{._nivelPlayer = 1,
                                       ._nivelExperiencia = 0.0f,
                                       ._nivelExperienciaMax = 100.0f,
                                       ._powerPlayer = 20,
                                       ._powerPlayerMax = 100,
                                       ._world = 0,
                                       ._tiros = 2,
                                       ._bolasCompradas = 1,
                                       ._rateMostrado = false,
                                       ._primerNivelCompletado = false,
                                       ._tutorial1Mostrado = false,
                                       ._tutorialSeleccionBolasMostrado = false,
                                       ._tutorialDesafioDiarioMostrado = false,
                                       ._monedas = 0,
                                       ._rango = 0,
                                       ._estrellasRango = 0,
                                       ._estrellasTotales = 0,
                                       ._desafioDiarioIniciado = false,
                                       ._desafioDiarioJugado = false,
                                       ._tiempoDesafioDiario = ""};

// Writes the save of a new player who has closed the first tutorial: the first hole then
// plays at once instead of opening with the tutorial over a held ball.
inline void WriteTutorialSeenSave(const std::filesystem::path& dataFolder) {
    std::filesystem::create_directories(dataFolder);
    game::GameData career;
    career._tutorial1Mostrado = true;
    if (!game::SaveFile(dataFolder).Save(career))
        throw std::runtime_error("cannot write the starting save in " + dataFolder.string());
}

}  // namespace testing_support
