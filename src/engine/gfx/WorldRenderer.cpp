/*
 * Draws one picture of a world: background first, then its enabled sprites, shapes, particle
 * bursts and trails from back to front. RenderWorld gathers these into one list, sorts it and
 * hands each entry to a Painter, which converts world positions and sizes to screen pixels and
 * passes the result to the Renderer or the SpriteCache. Sprites and shapes whose screen box misses
 * the view are skipped before any drawing call. The Painter and the list hold plain references and
 * pointers into the world, so they live for a single call.
 */
#include "engine/gfx/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ParticleBurst.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/ShapeReach.h"
#include "engine/gfx/SpriteCache.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Triangulate.h"

namespace engine {

namespace {

// Copies the sort keys out of the component, so that the four component types can be sorted in one
// list. The pointer does not own the component.
struct Drawable {
    int layer = 0;
    int order = 0;
    Component* component = nullptr;
};

class Painter {
  public:
    Painter(World& world, Renderer& renderer, SpriteCache* sprites, const Camera& camera,
            const ScreenRect& view)
        : world_(world),
          renderer_(renderer),
          sprites_(sprites),
          camera_(camera),
          view_(view),
          ppu_(camera.PixelsPerUnit()) {}

    Vec2 ToScreen(Vec2 p) const { return camera_.WorldToScreenPoint(p); }

    // Splits the object's matrix into rotation, two scales and a flip, because the sprite cache
    // takes a rectangle, an angle and a flip rather than a matrix. Without a sprite cache nothing
    // is drawn.
    void Sprite(const SpriteRenderer& s) {
        if (!sprites_ || s.sprite.empty() || s.color.a <= 0.0f) return;
        const Affine2 m = s.transform().LocalToWorld();
        const float det = m.Determinant();
        // A mirrored object draws its picture flipped; the rest of its map is a rotation
        // and a scale.
        const bool mirrored = det < 0.0f;
        // Negating the x axis takes the mirroring out. A scale of (-2, 3) has determinant -6 and a
        // = -2; it becomes ax = 2, so sx = 2, sy = 3, angle 0, and the flip carries the rest.
        const float ax = mirrored ? -m.a : m.a;
        const float bx = mirrored ? -m.b : m.b;
        const float sx = std::sqrt(ax * ax + bx * bx);
        // The determinant is the area factor, so dividing it by the x scale leaves the y scale. An
        // x scale near zero would blow up the division; it gives 0 and the size test below drops
        // the sprite.
        const float sy = sx > 1e-6f ? std::fabs(det) / sx : 0.0f;
        const float w = s.size.x * sx * ppu_;
        const float h = s.size.y * sy * ppu_;
        if (w < 0.5f || h < 0.5f) return;
        const float angle = -std::atan2(bx, ax) * kRadToDeg;  // screen angles turn clockwise
        // A mirrored object whose sprite is also flipped shows the picture the normal way round:
        // the two cancel.
        const bool flip = mirrored != s.flipX;
        // The sprite's pivot counts y from the bottom, the screen rectangle from the top. A pivot
        // of (0.25, 0) becomes (0.25, 1), or (0.75, 1) when flipped, so it stays on the same spot
        // of the picture.
        const Vec2 pivot{flip ? 1.0f - s.pivot.x : s.pivot.x, 1.0f - s.pivot.y};
        const Vec2 at = ToScreen({m.tx, m.ty});
        // Whatever the angle, the picture stays within its farthest corner's reach of the
        // pivot; one wholly off screen is neither drawn nor rasterised.
        const float reach = std::hypot(std::max(pivot.x, 1.0f - pivot.x) * w,
                                       std::max(pivot.y, 1.0f - pivot.y) * h);
        // A 60 by 80 picture with a centred pivot reaches hypot(30, 40) = 50 pixels from it.
        if (OffView(at - Vec2{reach, reach}, at + Vec2{reach, reach})) return;
        const ScreenRect dst{at.x - pivot.x * w, at.y - pivot.y * h, w, h};
        sprites_->Draw(s.sprite, dst, angle, pivot, s.color, flip);
    }

    // Circles are handled from centre and radius; other kinds go through their points, which are
    // moved to world space, adjusted to the view, then turned into pixels. The outline is drawn
    // after the fill so that it lies on top.
    void Shape(const ShapeRenderer& s) {
        const Affine2 m = s.transform().LocalToWorld();
        if (s.kind == "circle") {
            // The square root of the area factor serves as one even scale, so a circle stays
            // round: a scale of (4, 1) doubles the radius.
            const float r = s.radius * std::sqrt(std::fabs(m.Determinant())) * ppu_;
            const Vec2 c = ToScreen({m.tx, m.ty});
            const float reach = r + s.outlineWidth * ppu_;
            if (OffView(c - Vec2{reach, reach}, c + Vec2{reach, reach})) return;
            if (s.color.a > 0) renderer_.FillCircle(c, r, s.color);
            if (s.outlineWidth > 0 && s.outlineColor.a > 0)
                renderer_.StrokeCircle(c, r, s.outlineWidth * ppu_, s.outlineColor);
            return;
        }
        std::vector<Vec2> points;
        points.reserve(s.points.size());
        for (Vec2 p : s.points)
            points.push_back(m.Apply(p));
        // A shape that runs on past the view's edge goes a little beyond it, outline and all.
        const Vec2 half = camera_.HalfExtents();
        const Vec2 centre = camera_.transform().position().xy();
        // Works in world units, so it has to run before the points are turned into pixels.
        ReachView(points, s, centre - half, centre + half, 1.0f + s.outlineWidth);
        for (Vec2& p : points)
            p = ToScreen(p);
        // The box below starts from points[0], so an empty list must not get past here.
        if (points.size() < 2) return;
        Vec2 lo = points[0], hi = points[0];
        for (Vec2 p : points) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        // Outlines and a liquid's surface line reach past the points by half their width.
        const float edge = std::max(s.outlineWidth, 0.05f) * ppu_ + 2.0f;
        if (OffView(lo - Vec2{edge, edge}, hi + Vec2{edge, edge})) return;
        if (s.kind == "line") {
            // A line is drawn with the outline's width and colour and left open; its fill settings
            // play no part.
            if (s.outlineWidth > 0 && s.outlineColor.a > 0) {
                renderer_.StrokePolyline(points, s.outlineWidth * ppu_, s.outlineColor, false);
            }
            return;
        }
        // Any fill but "solid" is drawn as liquid, and any of those but "lava" gets the water
        // look.
        if (s.fill != "solid") {
            Liquid(s, points);
        } else if (s.colorBottom.a > 0.0f) {
            Gradient(points, s.color, s.colorBottom);
        } else if (s.color.a > 0.0f) {
            renderer_.FillPolygon(points, s.color);
        }
        if (s.outlineWidth > 0 && s.outlineColor.a > 0) {
            renderer_.StrokePolyline(points, s.outlineWidth * ppu_, s.outlineColor, true);
        }
    }

    void Particles(const ParticleBurst& p) {
        for (const ParticleBurst::Particle& particle : p.particles()) {
            // Particle positions are taken as world positions, without the object's transform.
            // SizeOf is used as a diameter, hence the half.
            renderer_.FillCircle(ToScreen(particle.position), p.SizeOf(particle) * 0.5f * ppu_,
                                 p.ColorOf(particle));
        }
    }

    // Builds a strip with two vertices per trail point, one on each side, and joins neighbouring
    // pairs with two triangles. Width and colour follow the age of each point.
    void Ribbon(const Trail& t) {
        const auto& pts = t.points();
        if (pts.size() < 2) return;
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const Vec2 here = ToScreen(pts[i].position);
            // The direction at a point runs from its previous to its next neighbour, which smooths
            // the bends. At the ends the point stands in for the missing neighbour.
            const Vec2 next = ToScreen(pts[std::min(i + 1, pts.size() - 1)].position);
            const Vec2 prev = ToScreen(pts[i == 0 ? 0 : i - 1].position);
            Vec2 along = (next - prev).Normalized();
            Vec2 across{-along.y, along.x};
            const float age = t.AgeOf(pts[i]);
            const float half = Lerp(t.widthStart, t.widthEnd, age) * 0.5f * ppu_;
            const Color c = Lerp(t.colorStart, t.colorEnd, age);
            vertices.push_back({here + across * half, c, {}});
            vertices.push_back({here - across * half, c, {}});
            if (i > 0) {
                // For i = 1, k is 2 and the triangles are (0, 1, 2) and (1, 3, 2), covering the
                // piece between the first two points.
                const auto k = static_cast<std::uint32_t>(2 * i);
                indices.insert(indices.end(), {k - 2, k - 1, k, k - 1, k + 1, k});
            }
        }
        renderer_.DrawGeometry(vertices, indices);
    }

  private:
    // Whether a screen box lies wholly outside the picture, so drawing it would change nothing.
    bool OffView(Vec2 lo, Vec2 hi) const {
        // A box that merely touches the view's edge counts as outside.
        return hi.x <= view_.x || lo.x >= view_.Right() || hi.y <= view_.y ||
               lo.y >= view_.Bottom();
    }

    // A fade with depth: each point's colour follows how far it lies below the polygon's top
    // edge straight above it, so the surface keeps the top colour wherever it dips or rises
    // and no streak runs down from a notch.
    void Gradient(const std::vector<Vec2>& points, Color top, Color bottom) {
        const std::vector<std::uint32_t> indices = Triangulate(points);
        // Fewer than three points give no triangles.
        if (indices.empty()) return;
        // The fade runs over 6 world units, and at least one pixel so the division below holds. At
        // 100 pixels per unit, a point 150 pixels deep is a quarter of the way to the bottom
        // colour.
        const float span = std::max(1.0f, 6.0f * ppu_);
        std::vector<Vertex> vertices;
        vertices.reserve(points.size());
        for (Vec2 p : points) {
            const float depth = p.y - TopAt(points, p.x, p.y);
            vertices.push_back({p, Lerp(top, bottom, Clamp01(depth / span)), {}});
        }
        renderer_.DrawGeometry(vertices, indices);
    }

    // The highest point (smallest screen y) of the outline on the vertical line at x.
    static float TopAt(const std::vector<Vec2>& points, float x, float fallback) {
        // Callers pass the point's own y as the fallback, so the result is never below the point
        // and the depth never negative.
        float top = fallback;
        for (std::size_t i = 0; i < points.size(); ++i) {
            Vec2 a = points[i];
            Vec2 b = points[(i + 1) % points.size()];
            // Ordering the ends by x lets one range test serve edges running either way.
            if (a.x > b.x) std::swap(a, b);
            if (x < a.x || x > b.x) continue;
            // On a nearly vertical edge the interpolation would divide by almost zero, so its
            // upper end is taken instead.
            const float y =
                b.x - a.x > 1e-4f ? Lerp(a.y, b.y, (x - a.x) / (b.x - a.x)) : std::min(a.y, b.y);
            top = std::min(top, y);
        }
        return top;
    }

    // Water and lava: the shape's box with a rippling top edge and a bright surface line.
    void Liquid(const ShapeRenderer& s, const std::vector<Vec2>& points) {
        float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
        for (Vec2 p : points) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        const bool lava = s.fill == "lava";
        // The ripple follows game time, so it holds still whenever that clock does.
        const float t = static_cast<float>(world_.time().gameTime);
        const float amplitude = (lava ? 0.05f : 0.06f) * ppu_;
        const float wavelength = 1.3f * ppu_;
        const float speed = lava ? 1.2f : 2.2f;
        std::vector<Vec2> surface;
        // About one segment per 0.12 units: a pool 10 units wide gets 83, and one of half a unit
        // gets the minimum of 8.
        const int segments = std::max(8, static_cast<int>((maxX - minX) / (0.12f * ppu_)));
        for (int i = 0; i <= segments; ++i) {
            const float x = Lerp(minX, maxX, static_cast<float>(i) / segments);
            // The two sines differ in length and travel in opposite directions, so the surface
            // does not look like one sliding wave.
            const float wave = std::sin(x / wavelength * 2 * kPi + t * speed) +
                               0.5f * std::sin(x / wavelength * 5.3f - t * speed * 1.7f);
            // The wave lies within -1.5 and 1.5, so the offset stays between 0.1 and 1.9
            // amplitudes and the surface never rises above the box's top.
            surface.push_back({x, minY + amplitude * (1.0f + wave * 0.6f)});
        }
        std::vector<Vec2> polygon = surface;
        // The surface runs left to right, so the right corner must come first or the polygon would
        // cross itself.
        polygon.push_back({maxX, maxY});
        polygon.push_back({minX, maxY});
        // Without a bottom colour both ends of the fade are the same, which gives a flat fill.
        const Color bottom = s.colorBottom.a > 0 ? s.colorBottom : s.color;
        Gradient(polygon, s.color, bottom);
        const Color line = lava ? Color{1.0f, 0.85f, 0.3f, 0.95f} : Color{0.85f, 0.95f, 1.0f, 0.8f};
        renderer_.StrokePolyline(surface, std::max(2.0f, 0.05f * ppu_), line, false);
    }

    World& world_;
    Renderer& renderer_;
    SpriteCache* sprites_;
    const Camera& camera_;
    ScreenRect view_;
    float ppu_;
};

// T has to be a Component with sortingLayer and order fields. Disabled ones are left out here, so
// the drawing code does not check again.
template <typename T>
void Collect(World& world, std::vector<Drawable>& out) {
    for (T* c : world.FindObjectsOfType<T>()) {
        if (c->enabled()) out.push_back({c->sortingLayer, c->order, c});
    }
}

}  // namespace

void RenderWorld(World& world, Renderer& renderer, SpriteCache* sprites) {
    Camera* camera = Camera::Main(world);
    const PixelSize size = renderer.OutputSize();
    const ScreenRect screen{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    // Without a main camera there is no mapping from world to screen, so a plain background is all
    // that is drawn.
    if (!camera) {
        renderer.FillRect(screen, {0.56f, 0.83f, 1.0f, 1.0f});
        return;
    }
    renderer.FillRectGradient(screen, camera->backgroundColor, camera->backgroundColorBottom);

    std::vector<Drawable> drawables;
    Collect<SpriteRenderer>(world, drawables);
    Collect<ShapeRenderer>(world, drawables);
    Collect<ParticleBurst>(world, drawables);
    Collect<Trail>(world, drawables);
    // Layer outranks order: layer 1, order 0 is drawn over layer 0, order 99. Components of one
    // object with equal keys keep the order of the Collect calls, sprite first and trail last,
    // which is why the sort must be stable.
    std::stable_sort(drawables.begin(), drawables.end(), [](const Drawable& a, const Drawable& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.component->gameObject().id() < b.component->gameObject().id();  // creation order
    });

    Painter painter(world, renderer, sprites, *camera, screen);
    for (const Drawable& d : drawables) {
        // A new drawable type needs a branch here as well as a Collect call above; without the
        // branch its entries are passed over silently.
        if (auto* s = dynamic_cast<SpriteRenderer*>(d.component)) {
            painter.Sprite(*s);
        } else if (auto* sh = dynamic_cast<ShapeRenderer*>(d.component)) {
            painter.Shape(*sh);
        } else if (auto* p = dynamic_cast<ParticleBurst*>(d.component)) {
            painter.Particles(*p);
        } else if (auto* t = dynamic_cast<Trail*>(d.component)) {
            painter.Ribbon(*t);
        }
    }
}

}  // namespace engine
