/*
 * Chooses the scene name of a challenge: from a table for ranks 0 to 3, from the rotation above
 * them, and the caller's default when neither has an answer.
 */
#include "game/challenge/EleccionDesafio.h"

#include <array>

#include "game/state/PreferenceKeys.h"

namespace game {

namespace {

constexpr int kRangosPorEstrellas = 4;
constexpr int kEstrellasPorRango = 3;

constexpr std::array<std::array<const char*, kEstrellasPorRango>, kRangosPorEstrellas>
    kPorRangoYEstrellas = {{
        {"Novice1.1", "Novice2.1", "Novice3.1"},
        {"Amateur1.1", "Amateur2.1", "Amateur3.1"},
        {"Expert1.1", "Expert2.1", "Expert3.1"},
        {"Pro1.1", "Pro2.1", "Pro3.1"},
    }};

}  // namespace

std::string CompruebaNombreDesafioDiario(int rango, int estrellasRango, int /*estrellasTotales*/,
                                         int rotacion, const std::string& porDefecto) {
    // High ranks leave here, before the star check, so their star count has no effect.
    if (rango >= kRangosPorEstrellas) {
        const auto escena = ChallengeSceneForRotation(rotacion);
        return escena ? std::string(*escena) : porDefecto;
    }
    if (rango < 0 || estrellasRango < 0 || estrellasRango >= kEstrellasPorRango) return porDefecto;
    // Stars count from 0: rank 1 with 2 stars gives "Amateur3.1", while 3 stars has already fallen
    // back to the default.
    return kPorRangoYEstrellas[static_cast<std::size_t>(rango)]
                              [static_cast<std::size_t>(estrellasRango)];
}

}  // namespace game
