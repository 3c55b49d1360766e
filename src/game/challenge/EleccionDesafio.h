#pragma once

#include <string>

namespace game {

// The first hole of the challenge a player meets by rank and stars; from rank 4 on, by the
// rotation "desafioUltimoRango". Anything outside the tables gives `porDefecto`. The total
// of stars takes no part in the choice.
std::string CompruebaNombreDesafioDiario(int rango, int estrellasRango, int estrellasTotales,
                                         int rotacion, const std::string& porDefecto);

inline constexpr const char* kDesafioPorDefecto = "Novice1.1";

}  // namespace game
