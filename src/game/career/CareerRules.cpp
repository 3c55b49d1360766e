/*
 * Pure arithmetic for career progress: it turns hole scores into rewards, XP into levels and
 * power, and challenge stars into ranks. State structs come in by value and go back changed, so
 * storing the result is the caller's job. SumarExperiencia draws on the curve step and the power
 * rule, which keeps levelling in one place.
 */
#include "game/career/CareerRules.h"

#include <cmath>
#include <limits>

namespace game::career {

int RecompensaPorPuntuacion(int puntuacion) {
    if (puntuacion < -1) return 0;
    if (puntuacion == -1) return 20;
    if (puntuacion >= 5) return 12;
    return 2 + 2 * puntuacion;
}

int PorDificultad(float dificultad, int valor) {
    const float producto = dificultad * static_cast<float>(valor);
    if (!std::isfinite(producto)) return 0;
    // Truncation of a float beyond the int range is undefined; such factors are content faults.
    constexpr float kLimite = static_cast<float>(std::numeric_limits<int>::max() / 2);
    // The limit is half the int range, and the sign is kept, so a huge negative product gives a
    // large negative result and not 0.
    if (std::fabs(producto) >= kLimite)
        return producto < 0 ? -static_cast<int>(kLimite) : static_cast<int>(kLimite);
    return static_cast<int>(producto);
}

float PasoExperienciaMaxima(int nuevoNivel) {
    if (nuevoNivel >= 2 && nuevoNivel <= 5) return 50.0f;
    if (nuevoNivel >= 6 && nuevoNivel <= 10) return 100.0f;
    if (nuevoNivel >= 11 && nuevoNivel <= 20) return 200.0f;
    if (nuevoNivel >= 21 && nuevoNivel <= 30) return 300.0f;
    if (nuevoNivel >= 31 && nuevoNivel <= 40) return 400.0f;
    return 0.0f;
}

// Level 6 gives 100 + 4 * 50 + 100 = 400. The loop stops at 40 because later steps add nothing.
float ExperienciaMaximaDeNivel(int nivel) {
    float maxima = 100.0f;
    for (int n = 2; n <= nivel && n <= 40; ++n)
        maxima += PasoExperienciaMaxima(n);
    return maxima;
}

EstadoNivel SumarExperiencia(EstadoNivel e, int nivelMaximo, float valor) {
    while (e.nivel < nivelMaximo) {
        // Meeting the maximum exactly already levels up. From level 1 at 0 of 100, 260 XP uses
        // 100, then 150, and ends at level 3 with 10 of 200 and 4 more power.
        if (!(e.maxima <= e.experiencia + valor)) {
            e.experiencia += valor;
            break;
        }
        valor -= e.maxima - e.experiencia;
        e.experiencia = 0.0f;
        e.nivel += 1;
        e.maxima += PasoExperienciaMaxima(e.nivel);
        e.power = PowerDelNivelSiguiente(e.power);
    }
    return e;
}

int PowerDelNivelSiguiente(int power) {
    return power <= std::numeric_limits<int>::max() - kPowerPorNivel ? power + kPowerPorNivel
                                                                     : power;
}

int PasoCuentaMonedas(int cantidad) {
    if (cantidad <= 50) return 1;
    if (cantidad <= 200) return 5;
    if (cantidad <= 1000) return 10;
    if (cantidad <= 2000) return 20;
    if (cantidad <= 5000) return 50;
    return 100;
}

EstrellaGanada SumarEstrella(EstadoRango antes) {
    EstrellaGanada r{antes, false};
    EstadoRango& e = r.despues;
    e.estrellasTotales += 1;
    // The rank is tested as it was before this star, so the star that lifts rank 3 to 4 still
    // counts towards its rank.
    if (antes.rango > kUltimoRangoConEstrellas) return r;
    e.estrellasRango += 1;
    if (e.estrellasRango >= kEstrellasPorRango) {
        e.rango += 1;
        e.estrellasRango = 0;
        r.ascenso = true;
    }
    return r;
}

}  // namespace game::career
