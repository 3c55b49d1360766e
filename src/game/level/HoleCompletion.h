#pragma once

#include "engine/core/Behaviour.h"
#include "game/play/BallReports.h"

namespace game {

class Ball;
class GameControl;

// What follows a shot's outcome, on the ball's object: the hole result (score name, applause,
// record, next hole), the end-of-world, challenge and practice panels after the last hole,
// and the restart or game-over panel when the last ball lies still. Its sequences are the
// ball's: they end with the ball's object.
class HoleCompletion : public engine::Behaviour, public BallReports {
  public:
    static void Register();

    void HoyoHecho() override;
    void UltimaBolaParada() override;

    // Names, celebrates and records the score, then moves on.
    engine::Sequence IniciarAnimacionCompletado();
    engine::Sequence IniciarMundoCompletado();
    // Called back by the world-complete level bar once its count is done.
    void IniciarContinuarMundoCompletado();
    engine::Sequence ContinuarMundoCompletado();
    engine::Sequence IniciarDesafioCompletado();
    // Started by the challenge rank block once the stars are counted: the way on.
    void MostrarBotonSiguienteDesafio();
    engine::Sequence IniciarPracticaCompletada();
    // A world, challenge or practice end panel has opened: the level is over.
    bool PanelFinalMostrado() const { return panelFinal_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // The level controller, if it is still there: the scene may be on its way out.
    GameControl* Level() const;
    // "OUT OF BALLS" for a moment, so the restart of the world has a reason.
    engine::Sequence SinBolasReiniciarMundo();

    Ball* ball_ = nullptr;
    GameControl* level_ = nullptr;
    engine::GameObject* textoSinBolas_ = nullptr;
    bool reiniciando_ = false;
    bool panelFinal_ = false;
    // This world's end raised the rank: the banner names the rank now held, and only then.
    bool ascendido_ = false;
};

}  // namespace game
