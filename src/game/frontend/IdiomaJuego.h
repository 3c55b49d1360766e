#pragma once

namespace engine {
class World;
}

namespace game {

// Shows the game in the language the preference "idioma" keeps (English when it was never
// written or holds a value the game does not write), before the first scene is built.
void AplicarIdiomaGuardado(engine::World& world);

// Shows every text in `idioma` (prefs::kIdiomaIngles or kIdiomaEspanol) at once.
void CambiarIdiomaJuego(engine::World& world, int idioma);

}  // namespace game
