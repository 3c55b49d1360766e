#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class DataManager;

// The game-over panel (this object's children 0 to 4; child 5 is the experience section its
// menu button reveals). `iniciado` holds while it shows and for a second after it was
// hidden, so the ball's last-ball check does not open it again at once.
class GameOverController : public engine::Behaviour {
  public:
    static void Register();

    DataManager* _dm = nullptr;
    bool iniciado = false;

    void IniciarGameOver();
    void QuitarGameOver();
    bool DevuelveIniciado() const { return iniciado; }

    void Start() override;

  private:
    engine::Sequence MostrarGameOver();
    engine::Sequence AsignarQuitado();
};

// The practice game-over panel (children 0 to 7).
class GameOverPracticaController : public engine::Behaviour {
  public:
    static void Register();

    DataManager* _dm = nullptr;

    void IniciarGameOverPractica();
    void QuitarGameOverPractica();

    void Start() override;

  private:
    engine::Sequence MostrarGameOverPractica();
};

}  // namespace game
