#include "game/challenge/CicloDesafio.h"

#include "engine/core/World.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Preferences.h"
#include "game/state/DataManager.h"
#include "game/state/PreferenceKeys.h"

namespace game {

namespace {
constexpr double kSegundosPorHora = 3600.0;
constexpr double kSegundosCiclo = kChallengePeriodHours * kSegundosPorHora;
}  // namespace

LecturaCiclo LeerFinCiclo(std::string_view texto, const engine::DateTime& now,
                          engine::RegionalFormat format) {
    const std::optional<double> restante = ChallengeRemainingSeconds(texto, now, format);
    if (!restante) return {LecturaCiclo::Estado::Ilegible, 0.0};
    if (*restante > kSegundosCiclo) return {LecturaCiclo::Estado::DemasiadoLejos, *restante};
    if (*restante <= 0.0) return {LecturaCiclo::Estado::Terminado, *restante};
    return {LecturaCiclo::Estado::Corriendo, *restante};
}

long long HorasMostradas(double segundosRestantes) {
    const auto enteros = static_cast<long long>(segundosRestantes);
    return enteros / static_cast<long long>(kSegundosPorHora) + 1;
}

std::string TextoTiempoRestante(double segundosRestantes) {
    return "ENDS IN " + std::to_string(HorasMostradas(segundosRestantes)) + "H";
}

RelojDesafio RelojDe(engine::World& world) {
    const auto* clock = world.services().Get<engine::LocalClock>();
    return {clock ? clock->Now() : engine::SystemLocalNow(), engine::CurrentRegionalFormat()};
}

void IniciarCiclo(DataManager& store, const RelojDesafio& reloj) {
    store.AsignarTiempoDesafioDiario(ChallengeEndText(reloj.ahora, reloj.formato));
    store.AsignarDesafioDiarioIniciado(true);
}

void RenovarCiclo(DataManager& store, engine::Preferences* preferences, const RelojDesafio& reloj) {
    IniciarCiclo(store, reloj);
    store.AsignarDesafioDiarioJugado(false);
    if (preferences) AdvanceChallengeRotation(*preferences);
}

}  // namespace game
