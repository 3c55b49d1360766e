#pragma once

#include <array>
#include <cstdint>

namespace game::career {

// The rules of experience, coins and ranks, apart from the panels that play them out.

constexpr int kSinJugar = -2;  // a per-hole slot not played in this run

// Experience and coins of one per-hole score (the same table): unplayed 0, an ace 20, par 2,
// then 2 more per ball left, up to 12.
int RecompensaPorPuntuacion(int puntuacion);

// The sum of the table over every slot.
template <std::size_t N>
int SumaRecompensas(const std::array<int, N>& puntuaciones) {
    int suma = 0;
    for (int p : puntuaciones)
        suma += RecompensaPorPuntuacion(p);
    return suma;
}
template <std::size_t N>
int HoyosJugados(const std::array<int, N>& puntuaciones) {
    int jugados = 0;
    for (int p : puntuaciones)
        jugados += p >= -1 ? 1 : 0;
    return jugados;
}

// `valor` scaled by a world's factor, in single precision and truncated toward zero, as the
// panels show it. A factor that is not a finite number gives 0.
int PorDificultad(float dificultad, int valor);

// The experience step added to the XP that fills a level, chosen by the level just reached:
// 50 up to 5, 100 to 10, 200 to 20, 300 to 30, 400 to 40, nothing beyond.
float PasoExperienciaMaxima(int nuevoNivel);

// The XP that fills `nivel` on the curve that starts at 100 for level 1.
float ExperienciaMaximaDeNivel(int nivel);

// A player's level and what fills it.
struct EstadoNivel {
    int nivel = 1;
    float experiencia = 0.0f;  // inside the current level
    float maxima = 100.0f;     // what fills the current level
    int power = 20;
    bool operator==(const EstadoNivel&) const = default;
};
// The career once `valor` XP are counted in: levels fill one after another, each adding its
// curve step to the maximum and 2 to the power; at `nivelMaximo` the rest is dropped.
EstadoNivel SumarExperiencia(EstadoNivel estado, int nivelMaximo, float valor);

// The shot power every new level adds, earned or bought.
constexpr int kPowerPorNivel = 2;
// `power` with one level's worth added, held at the end of the int range.
int PowerDelNivelSiguiente(int power);

// The coins the counter adds per step of its count-up for a gift of `cantidad`.
int PasoCuentaMonedas(int cantidad);

// Coins of a lost game: the scores' coins by the factor, halved when at most one hole was
// played (only with a level controller to give the factor).
template <std::size_t N>
int MonedasGameOver(const std::array<int, N>& puntuaciones, const float* dificultad) {
    const int suma = SumaRecompensas(puntuaciones);
    if (!dificultad) return suma;
    const int monedas = PorDificultad(*dificultad, suma);
    return HoyosJugados(puntuaciones) <= 1 ? monedas / 2 : monedas;
}

// Ranks 0 to 3 collect stars, three to a rank; from rank 4 on only the total grows.
constexpr int kEstrellasPorRango = 3;
constexpr int kUltimoRangoConEstrellas = 3;

struct EstadoRango {
    int rango = 0;
    int estrellasRango = 0;
    int estrellasTotales = 0;
    bool operator==(const EstadoRango&) const = default;
};

// One daily challenge completed for real.
struct EstrellaGanada {
    EstadoRango despues;
    bool ascenso = false;  // the third star of a rank: the next rank with no stars
};
EstrellaGanada SumarEstrella(EstadoRango antes);

}  // namespace game::career
