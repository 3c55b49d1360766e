#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/gfx/PixelImage.h"
#include "engine/gfx/ScanlineFill.h"
#include "engine/gfx/ScreenRect.h"
#include "engine/gfx/ShapeGeometry.h"
#include "engine/gfx/Texture.h"

struct SDL_Texture;

namespace engine {

namespace detail {
struct RendererState;
struct RendererInit;
struct DrawRun;
}  // namespace detail

// One point of DrawGeometry: position in pixels, colour, and texture coordinates 0..1.
struct Vertex {
    Vec2 position;
    Color color = Color::White();
    Vec2 uv;
};

// Counters of the frame in progress, reset by BeginFrame. drawCalls counts the calls that
// really go to SDL: a run of draws batched into one call counts once.
struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
};

// Immediate-mode drawing in screen pixels: origin top-left, y down, angles in degrees
// clockwise on screen. Everything is alpha-blended; colours are straight (not premultiplied)
// alpha. Calls outside BeginFrame/EndFrame still draw, into the frame to come.
//
// Draws with the same texture (or none) and blending are gathered and sent to SDL as one call,
// as long as nothing drawn in between overlaps them; everything gathered is sent before a clip
// changes, row fills, ReadPixels and EndFrame, so callers see plain immediate drawing.
//
// A Renderer comes from a Window (on screen) or from CreateOffscreen (an in-memory software
// target that needs no display and no SDL video, for tests and tools).
class Renderer {
  public:
    // Throws std::runtime_error when SDL cannot make the target.
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);

    explicit Renderer(detail::RendererInit&& init);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    PixelSize OutputSize() const;
    // The SDL backend in use ("opengl", "software", ...).
    std::string BackendName() const;
    // Whether solid shapes are filled as pixel rows instead of triangles. On by default for
    // the software backend, whose triangle filler is slow on long thin triangles; both give
    // the same pixels (centre sampling), so this only matters for speed.
    bool RowFill() const { return rowFill_; }
    void SetRowFill(bool on) { rowFill_ = on; }

    void BeginFrame(Color clear);
    // Shows the frame (and writes a screenshot first if one was requested).
    void EndFrame();
    // Sends the draws gathered so far to SDL. Only needed before drawing through SDL directly.
    void Flush() const;
    // Sends what is gathered first, so the counts cover every draw made so far.
    const FrameStats& Stats() const {
        Flush();
        return stats_;
    }

    void FillRect(const ScreenRect& rect, Color color);
    // Top colour blending into the bottom colour.
    void FillRectGradient(const ScreenRect& rect, Color top, Color bottom);
    void FillRoundedRect(const ScreenRect& rect, float radius, Color color);
    void StrokeRoundedRect(const ScreenRect& rect, float radius, float width, Color color);
    // Any simple polygon, concave or convex, either winding.
    void FillPolygon(std::span<const Vec2> polygon, Color color);
    // Pre-triangulated shapes, for callers that keep the triangulation of a polygon whose
    // points only move (see Triangulate).
    void FillTriangles(std::span<const Vec2> points, std::span<const std::uint32_t> indices,
                       Color color);
    void StrokePolyline(std::span<const Vec2> points, float width, Color color, bool closed,
                        LineJoin join = LineJoin::Round, LineCap cap = LineCap::Butt);
    void FillCircle(Vec2 center, float radius, Color color);
    void StrokeCircle(Vec2 center, float radius, float width, Color color);
    // Triangles with a colour per point, optionally textured (the colour multiplies the
    // texture; uvs of a sprite from an atlas page are held to 0..1). For trails, particles and
    // gradients.
    void DrawGeometry(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                      const Texture* texture = nullptr);

    // Draws `texture` stretched over `dst`, rotated by `angleDeg` (clockwise) around `pivot`,
    // given as a fraction of dst (0,0 top-left, 0.5,0.5 centre). The tint multiplies the
    // colour and the alpha.
    void DrawTexture(const Texture& texture, const ScreenRect& dst, float angleDeg = 0.0f,
                     Vec2 pivot = {0.5f, 0.5f}, Color tint = Color::White(), bool flipX = false,
                     bool flipY = false);
    // Draws the part `src` (texture pixels) of a texture, unrotated.
    void DrawTexturePart(const Texture& texture, const ScreenRect& src, const ScreenRect& dst,
                         Color tint = Color::White());

    // Clipping: each push intersects with the current clip; pop restores the previous one.
    // BeginFrame clears the stack.
    void PushClip(const ScreenRect& rect);
    void PopClip();
    // The clip in force, whole pixels; nullopt when nothing is clipped.
    std::optional<ScreenRect> CurrentClip() const;

    // Uploads pixels as a texture (linear filtering, alpha blending); null on failure.
    std::shared_ptr<Texture> CreateTexture(const PixelImage& image);

    // Reads back what has been drawn so far this frame (call before EndFrame on a window:
    // after presenting, the back buffer is undefined). Empty image on failure.
    PixelImage ReadPixels() const;
    // Asks the next EndFrame to write the finished frame to a PNG just before presenting.
    void RequestScreenshot(std::filesystem::path path);
    // Whether the last requested screenshot was written.
    bool LastScreenshotSaved() const { return lastScreenshotSaved_; }

    detail::RendererState& State() const { return *state_; }

  private:
    bool CanDraw() const;
    // The run to append `vertexCount` points within `bounds` to, for `texture` and blending
    // `opaque` (see DrawBatch).
    detail::DrawRun& RunFor(SDL_Texture* texture, bool opaque, const ScreenRect& bounds,
                            std::size_t vertexCount);
    void Submit(const detail::DrawRun& run) const;
    void AppendQuad(SDL_Texture* texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4],
                    Color tint);
    void SubmitSolid(std::span<const Vec2> points, std::span<const std::uint32_t> indices,
                     Color color);
    void ApplyClip();
    // Fills a polygon as rows of pixels (see RowFill).
    void SubmitRows(std::span<const Vec2> polygon, Color color);
    // The rows a fill can touch: the clip or the whole target.
    void RowRange(int& top, int& bottom) const;

    std::unique_ptr<detail::RendererState> state_;
    mutable FrameStats stats_;  // Flush counts its calls, and reading pixels flushes
    std::vector<ScreenRect> clips_;
    bool clipEmpty_ = false;
    bool rowFill_ = false;
    std::filesystem::path pendingScreenshot_;
    bool lastScreenshotSaved_ = false;
    // Scratch storage reused across calls so drawing does not allocate every frame.
    TriangleMesh mesh_;
    std::vector<std::uint32_t> indices_;
    std::vector<Vec2> outline_;
    std::vector<PixelSpan> spans_;
};

}  // namespace engine
