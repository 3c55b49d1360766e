#pragma once

#include "game/frontend/widgets/TouchButton.h"

namespace game {

// "BotonPrivacyPolicy" in the options: the consent screen again, with its close button (which
// the first run's screen does not have: there an answer is asked for). An answer there is
// written and handed to the ad service; the player stays in the options.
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

// "BotonCerrarConsent" in the consent screen's window: the screen goes at once, the answer
// given before kept.
class BotonCerrarConsentController : public TouchButton {
  public:
    BotonCerrarConsentController();
    static void Register();

  protected:
    void Accion() override;
};

}  // namespace game
