#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace game {

// The consent screen "CanvasConsent": the player accepts ("ButtonAceptar") or declines
// ("ButtonRechazar") personalised ads, and may read the game's privacy page first (four links). The
// first answer counts; it is written to the preferences, starts the ad service with it and, in the
// start scene, moves on to the menu. The screen can be shown again from the options.
class ConsentController : public engine::Behaviour {
  public:
    static void Register();

    bool botonAceptarTocado = false;
    bool botonRechazarTocado = false;

    void BotonConsentAceptarTocado();
    void BotonConsentRechazarTocado();
    void BotonLink1Tocado();
    void BotonLink2Tocado();
    void BotonLink3Tocado();
    void BotonLink4Tocado();

    engine::Sequence QuitarConsent();

  private:
    void Elegir(bool aceptar);
    bool PunteroSobre(std::string_view nombre) const;
    // The privacy page, when the release is over the link `boton` that was pressed.
    void AbrirEnlace(std::string_view boton);
};

}  // namespace game
