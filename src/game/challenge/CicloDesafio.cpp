/*
 * Reads, shows and renews the daily challenge cycle, whose end is kept as text in the store.
 * LeerFinCiclo sorts that text into a state, and the time left is meant for display when the state
 * is Corriendo. Writing and reading both take the moment and regional format from a RelojDesafio,
 * so one reading of the clock serves a whole operation.
 */
#include "game/challenge/CicloDesafio.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Preferences.h"
#include "game/state/DataManager.h"
#include "game/state/PreferenceKeys.h"

namespace game {

namespace {
constexpr double kSegundosPorHora = 3600.0;
constexpr double kSegundosCiclo = kChallengePeriodHours * kSegundosPorHora;
constexpr int kUltimaRotacion = 6;
}  // namespace

// Unreadable text is ruled out first because the later tests need a value. Exactly one full cycle
// left still counts as running, and exactly 0 as ended.
LecturaCiclo LeerFinCiclo(std::string_view texto, const engine::DateTime& now,
                          engine::RegionalFormat format) {
    const std::optional<double> restante = ChallengeRemainingSeconds(texto, now, format);
    if (!restante) return {LecturaCiclo::Estado::Ilegible, 0.0};
    if (*restante > kSegundosCiclo) return {LecturaCiclo::Estado::DemasiadoLejos, *restante};
    if (*restante <= 0.0) return {LecturaCiclo::Estado::Terminado, *restante};
    return {LecturaCiclo::Estado::Corriendo, *restante};
}

// 5400 seconds give 5400 / 3600 + 1 = 2 hours. At 86400 the sum is 25, which the cap brings to 24.
long long HorasMostradas(double segundosRestantes) {
    const auto enteros = static_cast<long long>(segundosRestantes);
    // The clock keeps whole seconds, so a new cycle is a whole day away for its first second:
    // "25H" would show for a cycle that lasts 24.
    return std::min<long long>(enteros / static_cast<long long>(kSegundosPorHora) + 1,
                               kChallengePeriodHours);
}

engine::TextArgs ValoresTiempoRestante(double segundosRestantes) {
    return {{"hours", std::to_string(HorasMostradas(segundosRestantes))}};
}

const engine::LocalClock* RelojDelMundo(engine::World& world) {
    return world.services().Get<engine::LocalClock>();
}

RelojDesafio RelojDe(const engine::LocalClock* clock) {
    return {clock ? clock->Now() : engine::SystemLocalNow(), engine::CurrentRegionalFormat()};
}

void IniciarCiclo(DataManager& store, const RelojDesafio& reloj) {
    store.AsignarTiempoDesafioDiario(ChallengeEndText(reloj.ahora, reloj.formato));
    store.AsignarDesafioDiarioIniciado(true);
}

// Without preferences the cycle is still renewed and marked unplayed, but the rotation stays where
// it is.
void RenovarCiclo(DataManager& store, engine::Preferences* preferences, const RelojDesafio& reloj) {
    IniciarCiclo(store, reloj);
    store.AsignarDesafioDiarioJugado(false);
    if (!preferences) return;
    // The old value must be read before the advance replaces it; it serves just to report one
    // outside 0 to 6.
    const int antes = GetPreference(*preferences, prefs::kDesafioUltimoRango);
    const int despues = AdvanceChallengeRotation(*preferences);
    if (antes < 0 || antes > kUltimaRotacion) {
        engine::DebugLog("desafioUltimoRango " + std::to_string(antes) + " is out of 0 to " +
                         std::to_string(kUltimaRotacion) + "; the rotation starts again at " +
                         std::to_string(despues));
    }
}

}  // namespace game
