#pragma once

#include "game/frontend/widgets/TouchButton.h"

namespace game {

// The two buttons between the main menu and the options scene. Each stays pressed until its
// scene goes, so a second press while the next scene loads does nothing.

// "BotonOpciones" on the main menu: the options.
class BotonOpcionesController : public TouchButton {
  public:
    BotonOpcionesController();
    static void Register();

  protected:
    void Accion() override;
};

// "BotonVolverMenuPrincipal" in the options: back to the main menu.
class BotonVolverMenuPrincipalController : public TouchButton {
  public:
    BotonVolverMenuPrincipalController();
    static void Register();

  protected:
    void Accion() override;
};

}  // namespace game
