#pragma once

#include <string>

#include "game/frontend/widgets/TouchButton.h"

namespace engine {
class Image;
}

namespace game {

// "BotonCambiarIdioma": the language flag, English or Spanish, kept in "idioma". Nothing
// else reads it; the game's texts are the same in both.
class BotonOpcionesCambiarIdiomaController : public TouchButton {
  public:
    BotonOpcionesCambiarIdiomaController();
    static void Register();

    std::string imagenIdiomaENG;  // pictures, scene content
    std::string imagenIdiomaESP;
    int idioma = 0;

    void Start() override;
    engine::Sequence CambiarIdioma();
    using TouchButton::Bloquear;

  protected:
    void Accion() override;

  private:
    void MostrarBandera(const std::string& imagen);

    engine::Image* bandera_ = nullptr;  // child 0 of child 0
};

}  // namespace game
