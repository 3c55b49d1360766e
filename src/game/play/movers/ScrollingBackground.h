#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

namespace game {

// A row (or column) of tiles that scrolls for ever: each frame every tile moves by `Speed`
// on game time in the direction `Dir`, and a tile that has left the view on that side is put
// at the far end of the row, so the row never shows a gap.
class ScrollingBackground : public engine::Behaviour {
  public:
    enum class Direction { Up = 0, Down = 1, Left = 2, Right = 3 };

    static void Register();

    float Speed = 1.0f;
    std::vector<engine::GameObject*> sprites;
    Direction Dir = Direction::Right;
    float espacioLateral = 0.0f;
    float heightCamera = 0.0f;
    float widthCamera = 0.0f;
    engine::Camera* cam = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void MedirVista();
    void BuscarImagenes();

    // Each tile's picture, found when the row starts (its references are in place by then),
    // so that a frame measures the tiles without looking anything up.
    std::vector<engine::SpriteRenderer*> pictures_;
};

}  // namespace game
