#include "game/frontend/IdiomaJuego.h"

#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/TextCatalogue.h"
#include "game/state/PreferenceKeys.h"

namespace game {

void AplicarIdiomaGuardado(engine::World& world) {
    const auto* preferences = world.services().Get<engine::Preferences>();
    const int idioma = preferences ? GetPreference(*preferences, prefs::kIdioma) : 0;
    CambiarIdiomaJuego(world, idioma == prefs::kIdiomaEspanol ? idioma : prefs::kIdiomaIngles);
}

void CambiarIdiomaJuego(engine::World& world, int idioma) {
    // The catalogue holds the languages in the order the preference counts them.
    engine::SwitchLanguage(world, idioma);
}

}  // namespace game
