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
// Whether the rented balls go with the run: they stay when the same world or challenge starts
// again from its first hole in the same visit (a run for real after the practice, a try again).
enum class BolasAlquiladas { Devolver, Conservar };
void ReinicioPartida(engine::World& world, PasosReinicio pasos = PasosReinicio::Todos,
                     BolasAlquiladas alquiladas = BolasAlquiladas::Devolver);

}  // namespace game
