#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
class SpriteRenderer;
}  // namespace engine

namespace game {

// The marker that shows where the cup is while the camera does not: on a UI element of a
// canvas (pinned to the canvas's bottom-left corner), it sits at the screen's edge on the line
// from the screen's middle to the cup, and its child 0 turns to point at it. While any of the
// cup or its flag is in view the marker's children are hidden.
class IndicadorHoyo : public engine::Behaviour {
  public:
    static void Register();

    // How far from the screen's sides, bottom and top the marker's middle stays, in canvas
    // units: the turned arrow stays whole on screen, and the top clears the level's bar and
    // ball row.
    float margen = 64.0f;
    float margenSuperior = 250.0f;
    // What the last frame showed, for reports: whether the marker was shown and the screen
    // angle its arrow points at, in degrees counter-clockwise from the right.
    bool visible = false;
    float angulo = 0.0f;

    void Start() override;
    void LateUpdate() override;

  private:
    void Mostrar(bool mostrar);
    bool HoyoALaVista() const;

    engine::Camera* camara_ = nullptr;
    const engine::Canvas* canvas_ = nullptr;
    engine::RectTransform* rect_ = nullptr;
    engine::GameObject* hoyo_ = nullptr;
    engine::GameObject* flecha_ = nullptr;
    const engine::SpriteRenderer* copa_ = nullptr;
    const engine::SpriteRenderer* bandera_ = nullptr;
};

}  // namespace game
