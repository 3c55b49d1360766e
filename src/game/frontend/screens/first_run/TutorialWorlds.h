#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// On the first tutorial panel of a level ("CanvasTutorial"): the first time the game is
// played, half a second into the level, it holds the ball and opens the panel (every child
// shown, its window entering). Its OK button closes it and lets the ball go.
class TutorialWorlds : public engine::Behaviour {
  public:
    static void Register();

    void Start() override;

  private:
    engine::Sequence IniciarTutorial();
};

}  // namespace game
