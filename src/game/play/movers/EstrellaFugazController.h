#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace game {

// A shooting star: runs fly parallel to the line from its parent to the parent's child 0,
// each shifted down by a whole number of units from 0 to 14 drawn at random. It waits
// `tiempoEsperarInicio` s of real time before the first run and `tiempoEsperarFinal` s
// between later ones; its trail (child 1) is switched off and on between runs so that it
// never streaks back across the sky.
class EstrellaFugazController : public engine::Behaviour {
  public:
    static void Register();

    float speed = 0.0f;
    float tiempoEsperarInicio = 0.0f;
    float tiempoEsperarFinal = 0.0f;
    engine::Vec3 _posInicialEstrellas;
    engine::GameObject* _destinoEstrellas = nullptr;
    engine::Vec3 _posDestino;
    bool destinoAlcanzado = true;

    static constexpr float kLlegada = 0.5f;
    // Runs are shifted down by 0 to this many units less one.
    static constexpr int kFranjas = 15;

    void Start() override;
    void Update() override;

  private:
    engine::Sequence EsperarTiempoInicio();
    engine::Sequence EsperarTiempoFinal();
};

}  // namespace game
