/*
 * Ties two drawable components to content loading and works out where a sprite lies in the world.
 * Registration pairs content keys with members, and checks the text values that choose a shape's
 * kind and fill. The visibility test builds on the bounds: the object's transform turns the
 * sprite's rectangle into a world-space box, which the main camera then tests.
 */
#include "engine/gfx/SpriteRenderer.h"

#include <algorithm>

#include "engine/content/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"

namespace engine {

void SpriteRenderer::Register() {
    Registry::Instance()
        .Type<SpriteRenderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("size", &SpriteRenderer::size)
        .Field("pivot", &SpriteRenderer::pivot)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("sortingLayer", &SpriteRenderer::sortingLayer)
        .Field("order", &SpriteRenderer::order);
}

void SpriteRenderer::WorldBounds(Vec2& min, Vec2& max) const {
    Affine2 m = transform().LocalToWorld();
    // The pivot lies at the object's origin: size 2 x 1 with pivot 0.5, 0.5 runs from (-1, -0.5)
    // to (1, 0.5).
    Vec2 lo{-pivot.x * size.x, -pivot.y * size.y};
    Vec2 hi{lo.x + size.x, lo.y + size.y};
    // Rotation can make any corner the outermost, so all four are transformed; a unit square
    // turned 45 degrees needs a box about 1.41 wide.
    Vec2 corners[4] = {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})};
    min = max = corners[0];
    for (Vec2 c : corners) {
        min = {std::min(min.x, c.x), std::min(min.y, c.y)};
        max = {std::max(max.x, c.x), std::max(max.y, c.y)};
    }
}

bool SpriteRenderer::isVisible() const {
    Camera* camera = Camera::Main(world());
    // No main camera, or an inactive or disabled component, counts as not visible.
    if (!camera || !isActiveAndEnabled()) return false;
    Vec2 min, max;
    WorldBounds(min, max);
    return camera->Sees(min, max);
}

void ShapeRenderer::Register() {
    Registry::Instance()
        .Type<ShapeRenderer>("ShapeRenderer")
        .Custom(
            "kind",
            [](ShapeRenderer& s, const Json& j, LoadContext& ctx) {
                // The text is read into the component first, then compared exactly, so "Circle"
                // with a capital is reported as a failure.
                FieldCodec<std::string>::Read(s.kind, j, ctx);
                if (s.kind != "polygon" && s.kind != "circle" && s.kind != "line") {
                    ctx.Fail("expected \"polygon\", \"circle\" or \"line\"");
                }
            },
            [](const ShapeRenderer& s) { return Json(s.kind); })
        .Custom(
            "fill",
            [](ShapeRenderer& s, const Json& j, LoadContext& ctx) {
                FieldCodec<std::string>::Read(s.fill, j, ctx);
                if (s.fill != "solid" && s.fill != "water" && s.fill != "lava") {
                    ctx.Fail("expected \"solid\", \"water\" or \"lava\"");
                }
            },
            [](const ShapeRenderer& s) { return Json(s.fill); })
        .Field("points", &ShapeRenderer::points)
        .Field("radius", &ShapeRenderer::radius)
        .Field("color", &ShapeRenderer::color)
        .Field("colorBottom", &ShapeRenderer::colorBottom)
        .Field("outlineColor", &ShapeRenderer::outlineColor)
        .Field("outlineWidth", &ShapeRenderer::outlineWidth)
        .Field("sortingLayer", &ShapeRenderer::sortingLayer)
        .Field("order", &ShapeRenderer::order)
        .Field("reachLeft", &ShapeRenderer::reachLeft)
        .Field("reachRight", &ShapeRenderer::reachRight)
        .Field("reachDown", &ShapeRenderer::reachDown)
        .Field("reachUp", &ShapeRenderer::reachUp);
}

}  // namespace engine
