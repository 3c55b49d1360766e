#pragma once

#include "game/frontend/widgets/TouchButton.h"

namespace game {

class Ball;

// The resume button inside the pause panel ("BotonPausaResume"). It acts as soon as it is
// touched and never becomes pressed itself: it hides the panel of the ball's mode, re-arms
// the pause button and lets time and sound run again.
class BotonPausaRenaudarController : public TouchButton {
  public:
    BotonPausaRenaudarController();
    static void Register();

    Ball* _ball = nullptr;

    void Start() override;

  protected:
    void Accion() override;

  private:
    void QuitarPausa();
    void QuitarPausaDesafioDiario();
    void QuitarPausaDesafioDiarioPractica();
    // After the panel is gone: the pause button armed again, time running.
    void Reanudar();
};

}  // namespace game
