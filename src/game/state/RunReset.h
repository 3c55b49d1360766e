#pragma once

namespace engine {
class World;
}

namespace game {

// The run reset, done whenever a world is left, restarted or advanced. Its steps, in order:
// attempts back to 1, both second-chance flags off, no holes in one, every hole unplayed, and
// the balls rented for the run returned.
// Each step only when the game state store exists.
enum class PasosReinicio {
    Todos,
    SoloIntentos,  // step 1
    SinIntentos,   // steps 2 to 4
};
void ReinicioPartida(engine::World& world, PasosReinicio pasos = PasosReinicio::Todos);

}  // namespace game
