#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class ConsentController;
class GameControl;

// The start scene: on the very first launch the default preferences and the first analytics
// event, then on every launch the maker's name screen ("CanvasDeveloper") and after it the
// consent screen ("CanvasConsent") until it has been answered once, or the main menu.
class PrimeraVezController : public engine::Behaviour {
  public:
    static void Register();

    // The menu sequence; the consent screen calls it back once the player has answered.
    void CargarMenuPrincipal();
    // The name sequence again.
    void CargarNombre();

    void Start() override;

    engine::Sequence IniciarNombre();
    engine::Sequence IniciarConsent();
    engine::Sequence IniciarMenuPrincipal();

  private:
    void EscribirValoresIniciales();

    engine::GameObject* canvasDeveloper_ = nullptr;
    engine::GameObject* canvasConsent_ = nullptr;
    ConsentController* consent_ = nullptr;
    GameControl* level_ = nullptr;
};

}  // namespace game
