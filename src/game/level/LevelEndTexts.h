#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Text;
}

namespace game {

// Small counters of the end panels. Each writes its own object's text once, on its first
// frame; without the level controller or store it reads, the text keeps its content.

// "WORLD " and the level controller's world.
class TextoLevelLevelComplete : public engine::Behaviour {
  public:
    static void Register();
    engine::Text* _textoLevel = nullptr;
    void Start() override;
};

// "x" and the attempts of this run.
class IntentosLevelComplete : public engine::Behaviour {
  public:
    static void Register();
    engine::Text* _textoIntentos = nullptr;
    void Start() override;
};

// "HOLES IN ONE: " and the aces of this run.
class TextoHolesInOneController : public engine::Behaviour {
  public:
    static void Register();
    void Start() override;
};

// The hole of the world where the balls ran out, as "3/9".
class TextoLevelGameOverController : public engine::Behaviour {
  public:
    static void Register();
    engine::Text* _text = nullptr;
    void Start() override;
};

}  // namespace game
