#pragma once

#include "engine/core/Math.h"
#include "game/frontend/widgets/TouchButton.h"

namespace engine {
class Image;
}

namespace game {

// "BotonMusica": switches all game sound (music and effects alike, the global volume) on or
// off, and keeps the choice in "musicaActivada". Its image is drawn at half alpha while off.
class BotonOpcionesMusicaController : public TouchButton {
  public:
    BotonOpcionesMusicaController();
    static void Register();

    bool musicaActivada = true;
    engine::Image* imagenBoton = nullptr;  // child 0
    engine::Image* imagenNota = nullptr;   // child 0 of child 0
    engine::Color _colorBoton;
    engine::Color _colorNota;

    void Start() override;
    engine::Sequence CambiarMusica();
    using TouchButton::Bloquear;

  protected:
    void Accion() override;

  private:
    void Mostrar();
};

}  // namespace game
