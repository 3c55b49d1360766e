#pragma once

#include "engine/core/SingleInstance.h"

namespace game {

class Ball;

// The one place of a level that records whether the game is paused (time scale 0), and
// the switch of the ball's own pause flag that keeps it from being shot.
class CheckPause : public engine::SingleInstance<CheckPause, /*kKeptThroughLoads=*/false> {
  public:
    static void Register();

    bool juegoPausado = false;

    void PausarJuego();
    void RenaudarJuego();
    void PausarBola();
    void RenaudarBola();

    void Awake() override;
    void OnDestroy() override;

  private:
    Ball* ball_ = nullptr;  // the level's ball, taken when the holder wakes
};

}  // namespace game
