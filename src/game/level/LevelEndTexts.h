#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Text;
}

namespace game {

// Small counters of the end panels. Each writes its own object's text as its object comes on
// (so the panel's first frame on screen shows it) and again on its first frame; without the
// level controller or store it reads, the text keeps its content.

// "WORLD " and the level controller's world.
class TextoLevelLevelComplete : public engine::Behaviour {
  public:
    static void Register();
    engine::Text* _textoLevel = nullptr;
    void OnEnable() override { Escribir(); }
    void Start() override { Escribir(); }

  private:
    void Escribir();
};

// "x" and the attempts of this run.
class IntentosLevelComplete : public engine::Behaviour {
  public:
    static void Register();
    engine::Text* _textoIntentos = nullptr;
    void OnEnable() override { Escribir(); }
    void Start() override { Escribir(); }

  private:
    void Escribir();
};

// "HOLES IN ONE: " and the aces of this run.
class TextoHolesInOneController : public engine::Behaviour {
  public:
    static void Register();
    void OnEnable() override { Escribir(); }
    void Start() override { Escribir(); }

  private:
    void Escribir();
};

// The hole of the world where the balls ran out, as "3/9".
class TextoLevelGameOverController : public engine::Behaviour {
  public:
    static void Register();
    engine::Text* _text = nullptr;
    void OnEnable() override { Escribir(); }
    void Start() override { Escribir(); }

  private:
    void Escribir();
};

}  // namespace game
