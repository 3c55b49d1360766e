#pragma once

#include "game/frontend/widgets/TouchButton.h"

namespace game {

// The three back-to-menu buttons ("BotonVolverMenu"); each fades in with its panel.

// On the pause panel and the level-end panels: the run reset, the menu, and the way out of
// the pause.
class BotonMenuController : public TouchButton {
  public:
    BotonMenuController();
    static void Register();

    void VolverMenu();

  protected:
    void Accion() override { VolverMenu(); }
};

// On the game-over panel, over a text: shows the experience section of the panel, which
// goes back to the menu by itself afterwards.
class BotonMenuController2 : public TouchButton {
  public:
    BotonMenuController2();
    static void Register();

    void MostrarExperiencia();
    // The run reset and the menu, for content that binds it.
    void VolverMenu();

  protected:
    void Accion() override { MostrarExperiencia(); }
};

// On the last panel of a run: the menu and nothing else.
class BotonMenuFinalController : public TouchButton {
  public:
    BotonMenuFinalController();
    static void Register();

    void VolverMenu();

  protected:
    void Accion() override { VolverMenu(); }
};

}  // namespace game
