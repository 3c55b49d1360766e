#pragma once

#include <utility>

#include "engine/core/Completion.h"
#include "game/frontend/widgets/TouchButton.h"

namespace game {

class Ball;

// The resume button inside the pause panel ("BotonPausaResume"). It acts as soon as it is
// touched and never becomes pressed itself: it hides the panel of the ball's mode, lets time
// and sound run again and calls back whoever started the pause (the pause button re-arms).
class BotonPausaRenaudarController : public TouchButton {
  public:
    BotonPausaRenaudarController();
    static void Register();

    Ball* _ball = nullptr;

    void Start() override;
    // The pause this button ends: `alReanudar` is called back once it has ended.
    void EsperarReanudar(engine::Completion alReanudar) { alReanudar_ = std::move(alReanudar); }

  protected:
    void Accion() override;

  private:
    void QuitarPausa();
    void QuitarPausaDesafioDiario();
    void QuitarPausaDesafioDiarioPractica();
    // After the panel is gone: the pause's starter called back, time running.
    void Reanudar();

    engine::Completion alReanudar_;
};

}  // namespace game
