#pragma once

#include <string>

#include "game/frontend/widgets/TouchButton.h"

namespace game {

class GameControl;

// "BotonPractice" in the start window of the challenge panel: the challenge that fits the
// player's rank and stars (from rank 4 on, the rotation) is always practised first.
class BotonIniciarDesafioDiarioController : public TouchButton {
  public:
    BotonIniciarDesafioDiarioController();
    static void Register();

    void Start() override;

  protected:
    void Accion() override;

  private:
    engine::Sequence CompruebaDesafioDiario();

    GameControl* level_ = nullptr;
};

}  // namespace game
