#pragma once

#include <string_view>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Completion.h"

namespace game {

// The consent screen "CanvasConsent": the player accepts ("ButtonAceptar") or declines
// ("ButtonRechazar") personalised ads, and may read the game's privacy page first (four links). The
// first answer counts; it is written to the preferences, starts the ad service with it and calls
// back whoever asked (the start scene moves on to the menu). The screen can be shown again from
// the options.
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
    // The question being asked: `alResponder` is called back once it has been answered.
    void EsperarRespuesta(engine::Completion alResponder) { alResponder_ = std::move(alResponder); }

  private:
    void Elegir(bool aceptar);
    bool PunteroSobre(std::string_view nombre) const;
    // The privacy page, when the release is over the link `boton` that was pressed.
    void AbrirEnlace(std::string_view boton);

    engine::Completion alResponder_;
};

}  // namespace game
