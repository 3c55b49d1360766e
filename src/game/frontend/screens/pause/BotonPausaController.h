#pragma once

#include "game/frontend/widgets/TouchButton.h"

namespace game {

class Ball;
class BotonPausaRenaudarController;
class GameOverController;
class HoleCompletion;

// The pause button of a level ("BotonPausa"): freezes the game and shows the pause panel of
// the ball's mode. It stays pressed until a resume re-arms it.
class BotonPausaController : public TouchButton {
  public:
    BotonPausaController();
    static void Register();

    Ball* _ball = nullptr;

    using TouchButton::AsignarTocado;

    void Start() override;
    // Esc (a gamepad's Start) pauses as the button does, and resumes while the pause panel
    // shows, as Back does.
    void Update() override;
    // A window that loses focus pauses the hole as the button does, unless the preference
    // "pausaSinFoco" says no; getting the focus back leaves the pause for the player to end.
    void OnFocus(bool focused) override;

  protected:
    void Accion() override;

  private:
    engine::Sequence IniciarPausa();
    engine::Sequence IniciarPausaDesafioDiario();
    engine::Sequence IniciarPausaDesafioDiarioPractica();
    // Sound held and time stopped, before any panel shows.
    void Congelar();
    // An end panel is up: the level is over and a pause would hide under it.
    bool FinDeNivel() const;

    // The resume button of the panel just opened ends this pause, and calls back to re-arm
    // this button.
    void EsperarReanudar(BotonPausaRenaudarController* reanudar);

    HoleCompletion* completion_ = nullptr;
    // The resume buttons of the level's pause panel and of the practice panel, and the one
    // of the pause under way.
    BotonPausaRenaudarController* reanudarNivel_ = nullptr;
    BotonPausaRenaudarController* reanudarPractica_ = nullptr;
    BotonPausaRenaudarController* reanudar_ = nullptr;
    GameOverController* gameOver_ = nullptr;
};

}  // namespace game
