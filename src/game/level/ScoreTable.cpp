/*
 * Turns the balls left when a hole is completed into a score, and a recorded score into the name
 * and colour for the list. The valor of the first function is what the second takes, so -1 must
 * mean an ace in both.
 */
#include "game/level/ScoreTable.h"

namespace game {

// The ace test compares with the starting stock: with 4 balls, 3 left is an ace although case 3
// would give Double Eagle.
Puntuacion CalcularPuntuacion(int tiros, int tirosMax) {
    // A hole in one comes first, whatever the par.
    if (tiros == tirosMax - 1) return {-1, 0, "Ace", 2.5, true};
    if (tiros < 0) return {0, -1, "", 1.0, false};
    switch (tiros) {
        case 0:
            return {0, 1, "Par", 1.5, false};
        case 1:
            return {1, 2, "Birdie", 1.5, false};
        case 2:
            return {2, 3, "Eagle", 2.5, true};
        case 3:
            return {3, 4, "Double Eagle", 2.5, true};
        case 4:
            return {4, 5, "Condor", 2.5, true};
        default:
            return {5, 6, "Condor+", 2.5, true};
    }
}

std::optional<NombrePuntuacion> NombreDePuntuacion(int valor) {
    // Tested before the switch, whose default would name an unplayed hole CONDOR+.
    if (valor < -1) return std::nullopt;
    switch (valor) {
        case -1:
            return NombrePuntuacion{"ACE", engine::TextKey{"ace"}, {0.0f, 0.92f, 1.0f, 1.0f}};
        case 0:
            return NombrePuntuacion{"PAR", engine::TextKey{"par"}, {0.65f, 0.65f, 0.95f, 1.0f}};
        case 1:
            return NombrePuntuacion{"BIRDIE", engine::TextKey{"birdie"}, {0.0f, 1.0f, 0.45f, 1.0f}};
        case 2:
            return NombrePuntuacion{"EAGLE", engine::TextKey{"eagle"}, {1.0f, 0.9f, 0.25f, 1.0f}};
        case 3:
            return NombrePuntuacion{
                "ALBATROSS", engine::TextKey{"albatross"}, {1.0f, 0.5f, 0.0f, 1.0f}};
        case 4:
            return NombrePuntuacion{"CONDOR", engine::TextKey{"condor"}, {0.9f, 0.0f, 1.0f, 1.0f}};
        default:
            return NombrePuntuacion{
                "CONDOR+", engine::TextKey{"condor_plus"}, {1.0f, 0.0f, 0.45f, 1.0f}};
    }
}

}  // namespace game
