#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/platform/UrlOpener.h"
#include "game/frontend/widgets/TouchButton.h"

namespace game {

// The menu's offer of the studio's other game: children 0 to 3 of its object, shown together
// on a menu visit before any world or challenge of the launch has started, to a player who
// has finished a hole and never followed the offer to the store.
class AnuncioController : public engine::Behaviour {
  public:
    static void Register();
    void Start() override;
};

// "BotonAnuncioConseguir": the other game's store page; once it opened, the offer never comes
// back. A link that could not be opened leaves the offer as it was, the button ready again,
// and says why in the log.
class BotonAnuncioConseguirController : public TouchButton {
  public:
    BotonAnuncioConseguirController();
    static void Register();
    using TouchButton::Bloquear;
    void CargarReservar();

  protected:
    void Accion() override { CargarReservar(); }

  private:
    engine::Sequence QuitarAnuncio(std::string enlace,
                                   std::shared_ptr<const engine::UrlOutcome> resultado);
    void MantenerOferta(const std::string& motivo);
};

// "BotonCerrarAnuncio": the offer goes for this launch.
class BotonCerrarAnuncioController : public TouchButton {
  public:
    BotonCerrarAnuncioController();
    static void Register();
    using TouchButton::Bloquear;
    void CerrarAnuncio();

  protected:
    void Accion() override;

  private:
    engine::Sequence QuitarAnuncio();
};

}  // namespace game
