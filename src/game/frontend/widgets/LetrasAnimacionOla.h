#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

namespace game {

// A title whose letters (the object's children, one UI element each) hop up one after
// another in child order, in an endless wave. All waits are real time, so the wave goes on
// in a paused game.
class LetrasAnimacionOla : public engine::Behaviour {
  public:
    static void Register();

    float altura = 5.0f;
    float tiempoLetra = 0.075f;
    float tiempoParado = 1.5f;
    engine::SequenceHandle _corutineAnimacion;
    std::vector<engine::Vec2> posicionesLetras;

    void Awake() override;
    // Stops the held wave and starts a new one from its beginning, held in its place.
    void ComenzarAnimacionOla();
    // Stops the held wave and puts every letter back where it was when the title woke;
    // waves that are not held go on.
    void PararAnimacionOla();

  private:
    engine::Sequence IniciarAnimacionOla();
    engine::Sequence BajarLetra(engine::RectTransform* letra, engine::Vec2 posicion);
    // One per child, in child order; null for a child without a RectTransform.
    std::vector<engine::RectTransform*> letras_;
};

}  // namespace game
