#pragma once

#include "game/frontend/widgets/TouchButton.h"

namespace game {

// "BotonTwitterDev" in the options: the studio's profile in the social network's app, and
// its web page instead when the app has not taken the player away within a second.
class BotonOpcionesTwitterDevController : public TouchButton {
  public:
    BotonOpcionesTwitterDevController();
    static void Register();
    using TouchButton::Bloquear;

    void OnFocus(bool focused) override;

  protected:
    void Accion() override;

  private:
    engine::Sequence AbrirPerfil();

    bool salioDelJuego_ = false;
};

}  // namespace game
