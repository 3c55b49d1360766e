#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/TextCatalogue.h"

namespace game {

// The score of a holed ball: -1 for a hole in one, else the balls left, 0 ("PAR") to 5
// ("CONDOR+"). Par is the stock the hole started with.
struct Puntuacion {
    int valor = 0;          // what the per-hole scores record
    int indice = -1;        // which name the display shows; -1 for none
    std::string_view log;   // the debug log line; empty for none
    double espera = 1.0;    // seconds the hole completion waits before recording
    bool celebrar = false;  // the golfer's perfect swing and the close-up
};

// The score when the ball drops with `tiros` balls left of `tirosMax`.
Puntuacion CalcularPuntuacion(int tiros, int tirosMax);

// The name on the per-hole list and its colour, for a recorded value; values of 5 and any
// unexpected value count as "CONDOR+". Unplayed holes (-2 and below) have no row.
struct NombrePuntuacion {
    std::string_view nombre;
    engine::TextKey clave;  // the name in the player's language
    engine::Color color;
};
std::optional<NombrePuntuacion> NombreDePuntuacion(int valor);

}  // namespace game
