#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The frame-rate counter: a smoothed frames-per-second reading in `fpsText`, shown or hidden
// by a control (`VisibleInvisible`) and by F3 on the desktop. The reading follows the game's
// scaled frame time, so it climbs while the game is paused. A backing plate (an image on the
// counter's own object) comes and goes with the text, so the reading stays legible over
// whatever screen lies behind it.
class ShowFps : public engine::Behaviour {
  public:
    static void Register();

    engine::Text* fpsText = nullptr;
    float deltaTime = 0.0f;

    // Past this the text stops counting: a paused game's frame time shrinks towards nothing.
    static constexpr int kMayorLectura = 9999;

    // Without a text set by the scene, the counter writes into a text on its own object.
    void Awake() override;
    void Update() override;
    void VisibleInvisible();

    // The number the counter shows for a smoothed frame time.
    static int Lectura(float deltaTime);

  private:
    void MostrarFondo();
    engine::Image* fondo_ = nullptr;
    float alfaFondo_ = 0.0f;  // the plate's own opacity, as the content gives it
};

}  // namespace game
