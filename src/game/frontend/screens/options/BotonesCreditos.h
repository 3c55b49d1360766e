#pragma once

#include "game/frontend/widgets/TouchButton.h"

namespace game {

// "BotonSpecialThanks" in the options: the credits panel "CanvasCreditos", shown without
// animation. Pressed as often as the player likes.
class BotonOpcionesCreditosController : public TouchButton {
  public:
    BotonOpcionesCreditosController();
    static void Register();
    using TouchButton::Bloquear;

  protected:
    void Accion() override;

  private:
    engine::Sequence MostrarCreditos();
};

// "BotonCerrarCreditos" in the credits' window: the panel goes at once.
class BotonCerrarCreditosController : public TouchButton {
  public:
    BotonCerrarCreditosController();
    static void Register();

  protected:
    void Accion() override;
};

}  // namespace game
