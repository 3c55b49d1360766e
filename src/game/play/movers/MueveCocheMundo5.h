#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace game {

// A car that drives from where it stands to its parent's child 0 and starts over: it waits
// `tiempoEsperar` s of real time at the start, drives at `speed` on game time, and when it
// arrives it is put back at the start to wait again.
class MueveCocheMundo5 : public engine::Behaviour {
  public:
    static void Register();

    float speed = 0.0f;
    float tiempoEsperar = 0.0f;
    engine::GameObject* _destino = nullptr;
    engine::Vec3 _posInicial;
    bool destinoAlcanzado = true;

    // How close to its destination counts as arrived, in world units.
    static constexpr float kLlegada = 0.5f;

    void Start() override;
    void Update() override;

  private:
    engine::Sequence EsperarTiempo();
};

}  // namespace game
