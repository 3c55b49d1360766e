#pragma once

#include "engine/core/Behaviour.h"
#include "game/state/DataManager.h"

namespace game {

// The coin reward of the world-complete panel: the hole scores' coins and the finished
// world's, each by the world's factor, on lines 0 and 1 (text at each line's child 0),
// credited at once when both are shown.
class RecompensaGoldLevelComplete : public engine::Behaviour {
  public:
    static void Register();

    engine::GameObject* _goldScores = nullptr;
    engine::GameObject* _goldCampo = nullptr;
    int cantidadGoldScores = 0;
    int cantidadGoldCampo = 0;
    DataManager::Puntuaciones* _puntuaciones = nullptr;

    void Start() override;

  private:
    engine::Sequence MostrarRecompensaGold();
};

// The coin reward of a lost game: the played holes' coins by the factor, halved when at most
// one hole was played; the block fades in, credits and, with `volverMenu`, returns to the
// menu by itself (a panel whose level bar already returns sets it false).
class RecompensaGoldGameOver : public engine::Behaviour {
  public:
    static void Register();

    engine::GameObject* _goldScores = nullptr;
    int cantidadGoldScores = 0;
    DataManager::Puntuaciones* _puntuaciones = nullptr;
    bool volverMenu = true;

    void Start() override;

  private:
    engine::Sequence MostrarGold();
    engine::Sequence VolverMenu();
};

}  // namespace game
