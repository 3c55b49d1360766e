#pragma once

#include <string>
#include <vector>

#include "engine/core/ColorTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Draws a sprite of assets/sprites at the object, in world units. World pictures are drawn
// by sorting layer, then order within it, then hierarchy order.
class SpriteRenderer : public Component {
  public:
    static void Register();

    std::string sprite;      // file name without ".svg"
    Vec2 size{1.0f, 1.0f};   // world units before the object's scale
    Vec2 pivot{0.5f, 0.5f};  // 0..1 of the picture, from its bottom-left
    Color color = Color::White();
    bool flipX = false;
    int sortingLayer = 0;
    int order = 0;

    // The picture's corners in world space (axis-aligned box around it).
    void WorldBounds(Vec2& min, Vec2& max) const;
    // Whether the main camera sees any of it.
    bool isVisible() const;
};

// Draws a filled polygon with an outline, a circle or a line, in the object's space.
// Water and lava fills ripple along their top edge.
class ShapeRenderer : public Component {
  public:
    static void Register();

    std::string kind = "polygon";  // "polygon", "circle", "line"
    std::string fill = "solid";    // "solid", "water", "lava"
    std::vector<Vec2> points;      // polygon or line, object space
    float radius = 0.5f;           // circle
    Color color = Color::White();
    Color colorBottom = Color::Clear();  // when set (alpha > 0) the fill fades to it downwards
    Color outlineColor = Color::Clear();
    float outlineWidth = 0.0f;  // world units
    int sortingLayer = 0;
    int order = 0;
    // Sides on which a polygon's or a line's outermost points go on to the edge of a view that
    // reaches past them (see ReachView).
    bool reachLeft = false;
    bool reachRight = false;
    bool reachDown = false;
    bool reachUp = false;
};

}  // namespace engine
