#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class AudioSource;
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace game {

// The power bar of the character panel: the level and shot power, counting up after a bought
// level (which the upgrade button has stored already). Its parent shows "LEVEL n"; the parent's
// child 1 holds the power number (child 0) and a highlight (child 1); the parent's child 2 marks
// the highest level.
class BarraPowerUpgradeCharacter : public engine::Behaviour {
  public:
    static void Register();

    engine::Slider* slider = nullptr;
    engine::AudioSource* _sonido = nullptr;
    int nivel = 1;
    int nivelMaximo = 1;
    float powerPlayer = 20.0f;
    float powerPlayerMax = 100.0f;

    void IniciarSubirNivel();
    void SetMaxPowerPlayer(float valor);
    void SetPowerPlayer(float valor);

    void Start() override;

  private:
    engine::Sequence SubirNivel();
    void EscribirNivel();
    void EscribirPower();

    engine::Text* textoNivel_ = nullptr;
    engine::Text* textoPower_ = nullptr;
    engine::GameObject* brillo_ = nullptr;
    engine::GameObject* maximo_ = nullptr;
};

}  // namespace game
