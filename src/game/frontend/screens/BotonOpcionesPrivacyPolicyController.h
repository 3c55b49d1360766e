#pragma once

#include "game/frontend/widgets/TouchButton.h"

namespace game {

// "BotonPrivacyPolicy" in the options: the consent screen again. An answer there is written
// and handed to the ad service; the player stays in the options.
class BotonOpcionesPrivacyPolicyController : public TouchButton {
  public:
    BotonOpcionesPrivacyPolicyController();
    static void Register();
    using TouchButton::Bloquear;

  protected:
    void Accion() override;

  private:
    engine::Sequence MostrarConsent();
};

}  // namespace game
