#pragma once

#include "engine/core/Behaviour.h"
#include "game/state/DataManager.h"

namespace game {

// The experience block of an end panel: works out the XP earned, shows it as "+N XP" lines
// revealed one by one, and hands the amount to the level bar of its level line.
//
// Each line's child 0 holds its text.
class ExperienciaBloque : public engine::Behaviour {
  public:
    engine::GameObject* _expScores = nullptr;
    engine::GameObject* _nivel = nullptr;
    int cantidadExpScores = 0;
    DataManager::Puntuaciones* _puntuaciones = nullptr;

    // The XP of every per-hole slot, written into the scores line.
    void AsignarExpPuntuaciones();
};

// World complete: child 0 the scores line, child 1 the finished world's line, child 2 the
// level line.
class ExperienciaLevelComplete : public ExperienciaBloque {
  public:
    static void Register();

    engine::GameObject* _expCampo = nullptr;
    int cantidadExpCampo = 0;

    void Start() override;

  private:
    engine::Sequence MostrarExperienciaNivel();
};

// Game over: child 0 the scores line, child 1 the level line.
class ExperienciaGameOver : public ExperienciaBloque {
  public:
    static void Register();

    void Start() override;

  private:
    engine::Sequence MostrarExperienciaNivel();
};

}  // namespace game
