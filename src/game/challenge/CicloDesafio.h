#pragma once

#include <string>
#include <string_view>

#include "engine/platform/DateTime.h"
#include "engine/platform/DateTimeText.h"
#include "engine/ui/TextCatalogue.h"

namespace engine {
class LocalClock;
class Preferences;
class World;
}  // namespace engine

namespace game {

class DataManager;

// What the saved end of a cycle says at the moment `now`.
struct LecturaCiclo {
    enum class Estado {
        Corriendo,       // ends in `segundos` (> 0)
        Terminado,       // its end has passed
        Ilegible,        // never written, damaged or in a form the game does not know
        DemasiadoLejos,  // more than one cycle ahead: the clock went back since it was written
    };
    Estado estado = Estado::Ilegible;
    double segundos = 0.0;
};

LecturaCiclo LeerFinCiclo(std::string_view texto, const engine::DateTime& now,
                          engine::RegionalFormat format);

// The hours shown for a time left above 0: the started hours, so 30 minutes show 1 and
// exactly one hour shows 2; never more than the 24 of a cycle.
long long HorasMostradas(double segundosRestantes);
// "ENDS IN 5H": the text and its hours.
inline constexpr engine::TextKey kTextoTiempoRestante{"ends_in_hours"};
engine::TextArgs ValoresTiempoRestante(double segundosRestantes);

// The device clock and regional settings as the challenge reads them.
struct RelojDesafio {
    engine::DateTime ahora;
    engine::RegionalFormat formato = engine::RegionalFormat::Iso;
};
// The world's local clock, taken once by the behaviours that read it every frame.
const engine::LocalClock* RelojDelMundo(engine::World& world);
// From that clock (the system clock without one) and the environment's settings.
RelojDesafio RelojDe(const engine::LocalClock* clock);

// A cycle of 24 hours from now, saved; neither "played" nor the rotation change.
void IniciarCiclo(DataManager& store, const RelojDesafio& reloj);
// A new cycle after the last one ended: started, not played, and the rotation moved on.
void RenovarCiclo(DataManager& store, engine::Preferences* preferences, const RelojDesafio& reloj);

}  // namespace game
