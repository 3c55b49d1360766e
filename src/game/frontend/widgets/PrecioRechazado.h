#pragma once

#include "engine/core/Sequence.h"

namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine

namespace game {

// The sign of a purchase refused for too few coins: the price shakes sideways and its figures
// flash red for half a second, then are as they were however the shake ends (over, stopped,
// its button switched off or gone). A press while it runs starts it over from the price's rest.
class PrecioRechazado {
  public:
    // Half a second of real time, so a paused game shakes too.
    static constexpr double kSegundos = 0.5;

    // `precio` is the price object (its texts and those of its children flash); the shake
    // belongs to `duenio`'s sequences.
    void Mostrar(engine::Behaviour& duenio, engine::GameObject* precio);
    bool Activo(const engine::Behaviour& duenio) const;

  private:
    engine::SequenceHandle sacudida_{};
};

}  // namespace game
