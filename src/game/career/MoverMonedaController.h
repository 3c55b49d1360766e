#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class ColorTarget;
class RectTransform;
}  // namespace engine

namespace game {

// One coin of the reception overlay: shown, it stands for a second and then flies in a
// straight line to the counter's coin icon, where it vanishes and goes back to its place.
class MoverMonedaController : public engine::Behaviour {
  public:
    static void Register();

    float moveSpeed = 30.0f;  // screen pixels per physics step at a height of 1334
    engine::GameObject* objetivoFinal = nullptr;
    engine::Vec2 _posInicial;  // its anchored position before it flies
    bool tiempoEsperado = false;
    bool moviendo = false;

    void IniciarMoverMoneda();

    void Start() override;
    void FixedUpdate() override;

  private:
    engine::Sequence EsperarTiempo();
    void BuscarObjetivo();
    void AsignarOpacidad(float alpha);

    engine::RectTransform* rect_ = nullptr;
};

}  // namespace game
