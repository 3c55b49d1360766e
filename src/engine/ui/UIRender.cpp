/*
 * Draws the UI tree: images as sprites or rounded boxes, texts with their shadow and outline, and
 * the focus ring last. Each visited node brings a frame and an alpha; the frame is reduced to a
 * centre, pixel size and angle, and the alpha fades the colours. Upright boxes go to the
 * renderer's rectangle calls, while turned ones are built as points around the origin and placed
 * on screen. Partly filled sprites skip that reduction and map their corners straight through the
 * frame. Drawing order is visiting order, so later nodes cover earlier ones.
 */
#include "engine/ui/UIRender.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/ShapeGeometry.h"
#include "engine/gfx/SpriteCache.h"
#include "engine/gfx/TextRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITree.h"

namespace engine {

namespace {

constexpr float kAlignedDeg = 0.01f;

// A frame as the renderer draws rectangles: a centre, a size and a clockwise angle on screen.
struct ScreenBox {
    Vec2 center;
    Vec2 size;
    float angleDeg = 0.0f;
    bool mirrored = false;
    Vec2 unitScale;  // pixels per canvas unit along the element's own x and y

    bool AxisAligned() const {
        // The remainder folds whole turns away, so 359.995 degrees counts as -0.005 and is
        // aligned. The tolerance keeps rounding in the angle from sending upright boxes down the
        // slower polygon path.
        return !mirrored && std::abs(std::remainder(angleDeg, 360.0f)) < kAlignedDeg;
    }
    ScreenRect Rect() const { return ScreenRect::FromCenter(center, size); }
    // A point given relative to the centre in the box's own unrotated pixels, on screen.
    Vec2 Place(Vec2 offset) const {
        // Screen y points down, so a positive angle turns clockwise: in an unmirrored box at 90
        // degrees, offset (10, 0) lands at (0, 10), below the centre.
        const float rad = angleDeg * kDegToRad;
        const float cs = std::cos(rad);
        const float sn = std::sin(rad);
        if (mirrored) offset.x = -offset.x;
        return center + Vec2{offset.x * cs - offset.y * sn, offset.x * sn + offset.y * cs};
    }
};

ScreenBox BoxOf(const UIFrame& f) {
    ScreenBox box;
    // Maps the element's unit axes without translation: their lengths are the pixels per canvas
    // unit, and the direction of the x axis gives the angle.
    const Vec2 ux = f.toScreen.ApplyLinear({1.0f, 0.0f});
    const Vec2 uy = f.toScreen.ApplyLinear({0.0f, 1.0f});
    box.unitScale = {ux.Length(), uy.Length()};
    box.center = f.ScreenCenter();
    box.size = {std::abs(f.size.x) * box.unitScale.x, std::abs(f.size.y) * box.unitScale.y};
    box.angleDeg = std::atan2(ux.y, ux.x) * kRadToDeg;
    // The canvas turns y down, so an unmirrored element maps with a negative determinant.
    box.mirrored = f.toScreen.Determinant() > 0.0f;
    return box;
}

Color Faded(Color c, float alpha) {
    // Only the colour's own alpha is clamped, before the node's is applied: 0.5 under a node at
    // 0.5 gives 0.25.
    return c.WithAlpha(Clamp01(c.a) * alpha);
}

void FillBox(Renderer& renderer, const ScreenBox& box, float radiusPx, Color color,
             std::vector<Vec2>& scratch) {
    if (box.AxisAligned()) {
        if (radiusPx > 0.0f) {
            renderer.FillRoundedRect(box.Rect(), radiusPx, color);
        } else {
            renderer.FillRect(box.Rect(), color);
        }
        return;
    }
    // The rectangle calls take no angle, so a turned box is outlined around the origin and each
    // point is then placed. The scratch vector is working storage shared between calls to save
    // allocations.
    RoundedRectOutline(ScreenRect::FromCenter({0.0f, 0.0f}, box.size), radiusPx, scratch);
    for (Vec2& p : scratch)
        p = box.Place(p);
    renderer.FillPolygon(scratch, color);
}

void StrokeBox(Renderer& renderer, const ScreenBox& box, float radiusPx, float widthPx, Color color,
               std::vector<Vec2>& scratch) {
    if (box.AxisAligned()) {
        renderer.StrokeRoundedRect(box.Rect(), radiusPx, widthPx, color);
        return;
    }
    RoundedRectOutline(ScreenRect::FromCenter({0.0f, 0.0f}, box.size), radiusPx, scratch);
    for (Vec2& p : scratch)
        p = box.Place(p);
    renderer.StrokePolyline(scratch, widthPx, color, true);
}

// The part of the rectangle a fill shows, in fractions of it.
bool FillPart(const Image& img, Vec2& from, Vec2& to) {
    // Returns false when the image has no fill method and the whole rectangle is to be drawn. With
    // an amount of 0.25, a horizontal fill of origin 0 spans x from 0 to 0.25, and another origin
    // spans 0.75 to 1. Vertical fills do the same from the bottom or the top.
    from = {0.0f, 0.0f};
    to = {1.0f, 1.0f};
    const float amount = Clamp01(img.fillAmount);
    switch (img.fillMethod) {
        case Image::FillMethod::None:
            return false;
        case Image::FillMethod::Horizontal:
            if (img.fillOrigin == 0) {
                to.x = amount;
            } else {
                from.x = 1.0f - amount;
            }
            return true;
        case Image::FillMethod::Vertical:
            if (img.fillOrigin == 0) {
                to.y = amount;
            } else {
                from.y = 1.0f - amount;
            }
            return true;
    }
    return false;
}

// A part of a sprite, mapped through the element's frame with matching texture coordinates.
void DrawSpritePart(Renderer& renderer, SpriteCache& sprites, const Image& img,
                    const UIFrame& frame, Vec2 from, Vec2 to, Color tint) {
    const ScreenBox whole = BoxOf(frame);
    // Asks for the texture at the whole element's size, because the part is cut out by texture
    // coordinates and not by scaling.
    auto texture = sprites.Get(img.sprite, whole.size);
    if (!texture) return;
    const UIFrame part = frame.Part(from, to);
    const auto corners = part.ScreenCorners();  // bl, br, tr, tl
    // Fractions count up from the bottom and texture rows down from the top, hence 1 - y. A
    // vertical fill of 0.25 from the bottom uses v from 1 to 0.75. The order must match the
    // corners above.
    const Vec2 uv[4] = {
        {from.x, 1.0f - from.y}, {to.x, 1.0f - from.y}, {to.x, 1.0f - to.y}, {from.x, 1.0f - to.y}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = {corners[i], tint, uv[i]};
    // Two triangles share the diagonal from bottom-left to top-right.
    const std::uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    renderer.DrawGeometry(v, indices, texture.get());
}

void DrawImage(Renderer& renderer, SpriteCache* sprites, const Image& img, const UINode& node,
               std::vector<Vec2>& scratch) {
    // Written as a negated test so that a NaN size is rejected along with zero and negative ones.
    if (!(node.frame.size.x > 0.0f && node.frame.size.y > 0.0f)) return;
    const Color color = Faded(img.color, node.alpha);
    Vec2 from;
    Vec2 to;
    const bool filled = FillPart(img, from, to);
    // A fill amount of 0 leaves an empty span, so neither the fill nor a border is drawn.
    if (filled && (to.x <= from.x || to.y <= from.y)) return;
    const bool hasSprite = !img.sprite.empty();
    if (hasSprite) {
        // An image that names a sprite never falls through to the plain box below, so its corner
        // radius and border have no effect.
        if (!sprites || color.a <= 0.0f) return;
        if (filled) {
            DrawSpritePart(renderer, *sprites, img, node.frame, from, to, color);
            return;
        }
        ScreenBox box = BoxOf(node.frame);
        if (img.preserveAspect) {
            if (auto natural = sprites->NaturalSize(img.sprite);
                natural && natural->x > 0.0f && natural->y > 0.0f) {
                // The smaller ratio fits the sprite inside the box: 200 by 100 in 300 by 300 gives
                // k = 1.5 and 300 by 150. The centre is unchanged, so the spare room is split
                // evenly.
                const float k = std::min(box.size.x / natural->x, box.size.y / natural->y);
                box.size = *natural * k;
            }
        }
        sprites->Draw(img.sprite, box.Rect(), box.angleDeg, {0.5f, 0.5f}, color, box.mirrored);
        return;
    }
    // A partly filled plain image is treated as a smaller box, so its rounded corners and border
    // go around the visible part.
    const ScreenBox box = BoxOf(filled ? node.frame.Part(from, to) : node.frame);
    // Under uneven scaling the smaller factor sets both radius and border: with scales 2 and 1, a
    // radius of 10 stays 10 pixels.
    const float unit = std::min(box.unitScale.x, box.unitScale.y);
    const float radius = std::max(img.cornerRadius, 0.0f) * unit;
    if (color.a > 0.0f) FillBox(renderer, box, radius, color, scratch);
    const Color border = Faded(img.borderColor, node.alpha);
    if (img.borderWidth > 0.0f && border.a > 0.0f)
        StrokeBox(renderer, box, radius, img.borderWidth * unit, border, scratch);
}

void DrawTextOnce(Renderer& renderer, TextRenderer& texts, const Text& txt, const ScreenBox& box,
                  TextStyle style, Vec2 offsetPx, Color color) {
    // The style is a copy, so this colour holds for one pass and the caller's style can serve the
    // next.
    style.color = color;
    if (box.AxisAligned()) {
        ScreenRect r = box.Rect();
        r.x += offsetPx.x;
        r.y += offsetPx.y;
        texts.DrawInRect(txt.text, style, r, txt.verticalAlign);
        return;
    }
    auto texture = texts.Get(txt.text, style);
    if (!texture) return;
    const Vec2 block{static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    Vec2 at = offsetPx;  // the block's centre from the box's centre, unrotated, y down
    // Moves the block's centre so that the edges meet. A 100 pixel block in a 300 pixel box shifts
    // by -100 for left, putting its left edge at -150, the box's own. Centred text needs no shift.
    if (txt.align == TextAlign::Left) at.x += (block.x - box.size.x) * 0.5f;
    if (txt.align == TextAlign::Right) at.x += (box.size.x - block.x) * 0.5f;
    if (txt.verticalAlign == TextVAlign::Top) at.y += (block.y - box.size.y) * 0.5f;
    if (txt.verticalAlign == TextVAlign::Bottom) at.y += (box.size.y - block.y) * 0.5f;
    renderer.DrawTexture(*texture, ScreenRect::FromCenter(box.Place(at), block), box.angleDeg,
                         {0.5f, 0.5f}, color, box.mirrored);
}

void DrawText(Renderer& renderer, TextRenderer* texts, const Text& txt, const UINode& node) {
    if (!texts || txt.text.empty()) return;
    const ScreenBox box = BoxOf(node.frame);
    TextStyle style;
    style.face = txt.font;
    style.sizePx = txt.fontSize * box.unitScale.y;
    if (txt.minFontSize > 0.0f) {
        // Shrunk as its layout shows it, then drawn at the element's own scale.
        const float full = txt.fontSize * node.frame.canvasScale;
        // Fit works at canvas scale, so only its shrink ratio is used. A size of 36 fitted to 27
        // at canvas scale 1 gives 0.75, and an element scaled by 2 draws at 72 * 0.75 = 54 pixels.
        if (full > 0.0f) style.sizePx *= txt.Fit(node.frame, *texts).sizePx / full;
    }
    if (!(style.sizePx >= 1.0f)) return;
    style.align = txt.align;
    style.wrapWidth = txt.wrap ? std::max(box.size.x, 1.0f) : 0.0f;
    const Color color = Faded(txt.color, node.alpha);
    // Leaving here also skips the shadow and outline, so a text with a transparent colour draws
    // nothing.
    if (color.a <= 0.0f) return;
    const Vec2 unit = box.unitScale;
    if (txt.shadowOffset.x != 0.0f || txt.shadowOffset.y != 0.0f) {
        // Canvas units with y up -> pixels with y down.
        const Vec2 o{txt.shadowOffset.x * unit.x, -txt.shadowOffset.y * unit.y};
        DrawTextOnce(renderer, *texts, txt, box, style, o, Faded(txt.shadowColor, node.alpha));
    }
    if (txt.outlineWidth > 0.0f) {
        const Color outline = Faded(txt.outlineColor, node.alpha);
        const float w = txt.outlineWidth * unit.y;
        // About w divided by the square root of 2, so the diagonal copies lie as far out as the
        // straight ones: for w = 4, about 2.83 on each axis.
        const float d = w * 0.7071f;
        const Vec2 offsets[8] = {{w, 0}, {-w, 0}, {0, w},  {0, -w},
                                 {d, d}, {-d, d}, {d, -d}, {-d, -d}};
        for (Vec2 o : offsets)
            DrawTextOnce(renderer, *texts, txt, box, style, o, outline);
    }
    // Drawn last so that the text covers its shadow and the eight outline copies.
    DrawTextOnce(renderer, *texts, txt, box, style, {0.0f, 0.0f}, color);
}

}  // namespace

void RenderUI(World& world, Renderer& renderer) {
    // Either service may be absent: without a sprite cache, images with a sprite are skipped, and
    // without a text renderer, texts are.
    RenderUI(world, renderer, world.services().Get<SpriteCache>(),
             world.services().Get<TextRenderer>());
}

void RenderUI(World& world, Renderer& renderer, SpriteCache* sprites, TextRenderer* texts) {
    std::vector<Vec2> scratch;
    ForEachUINode(world, [&](const UINode& node) {
        if (node.alpha <= 0.0f) return;
        for (const auto& c : node.object->components()) {
            // An object can carry several graphics; they are drawn in component order, and a
            // disabled one is passed over.
            if (!c->enabled()) continue;
            if (const auto* img = dynamic_cast<const Image*>(c.get())) {
                DrawImage(renderer, sprites, *img, node, scratch);
            } else if (const auto* txt = dynamic_cast<const Text*>(c.get())) {
                DrawText(renderer, texts, *txt, node);
            }
        }
    });
    // The focus ring goes over everything, around the element the keys stand on.
    if (const UISystem* ui = world.GetSystem<UISystem>()) {
        if (const auto ring = ui->focus().RingRect(world)) {
            constexpr float kMargin = 8.0f;
            // Widens the rectangle by the margin on each side: (100, 50) sized 200 by 80 becomes
            // (92, 42) sized 216 by 96.
            const ScreenRect around{ring->first.x - kMargin, ring->first.y - kMargin,
                                    ring->second.x + 2 * kMargin, ring->second.y + 2 * kMargin};
            // The wider dark stroke goes first, so the narrower yellow one on the same outline
            // keeps a dark edge and stands out on light backgrounds.
            renderer.StrokeRoundedRect(around, 16.0f, 11.0f, {0.1f, 0.1f, 0.1f, 0.85f});
            renderer.StrokeRoundedRect(around, 16.0f, 6.0f, {1.0f, 0.85f, 0.1f, 1.0f});
        }
    }
}

}  // namespace engine
