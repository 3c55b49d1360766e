#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class World;

// An orthographic camera: it shows `orthographicSize` world units above and below its
// centre, and as much across as the screen's shape allows.
class Camera : public Component {
  public:
    static void Register();

    float orthographicSize = 5.0f;
    Color backgroundColor{0.56f, 0.83f, 1.0f, 1.0f};
    Color backgroundColorBottom{0.85f, 0.95f, 1.0f, 1.0f};  // the sky fades to this

    // The camera that draws the world: the first active one tagged "MainCamera", else the
    // first active camera; null when there is none.
    static Camera* Main(const World& world);

    float aspect() const;
    // Half the width and height of the view in world units.
    Vec2 HalfExtents() const;
    float PixelsPerUnit() const;
    // Screen pixels (origin top-left, y down) to world units and back.
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec2 world) const;
    // Whether a world rectangle overlaps the view.
    bool Sees(Vec2 min, Vec2 max) const;
};

}  // namespace engine
