/*
 * Turns shapes and textured quads into SDL draw calls. Geometry is gathered into runs in the
 * shared batch and reaches SDL through Submit, either when Flush runs or when a full batch gives
 * up its oldest run. On a software backend rowFill_ sends filled shapes down another path, as
 * pixel-row rectangles drawn at once. Pending runs know nothing of later state changes, so
 * clipping, clearing, reading back, presenting and destroying a batched texture each flush first.
 * A frame goes from BeginFrame through the draws to EndFrame.
 */
#include "engine/gfx/Renderer.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/gfx/Screenshot.h"
#include "engine/gfx/Triangulate.h"
#include "engine/gfx/detail/Device.h"

namespace engine {

namespace detail {

// The Device is shared and can outlive this state, so its pointer is nulled: that is what
// NativeRenderer and DestroyNativeTexture test afterwards. The surface goes last because a
// software renderer draws into it.
RendererState::~RendererState() {
    if (device && device->renderer) {
        SDL_DestroyRenderer(device->renderer);
        device->renderer = nullptr;
    }
    if (ownedSurface) SDL_FreeSurface(ownedSurface);
}

SDL_Color ToSdlColor(Color c) {
    auto ch = [](float v) {
        // NaN becomes 0 before the clamp, since rounding it has no defined result. Halves round
        // up: 0.5 * 255 = 127.5 gives 128.
        return Uint8(std::lround(Clamp01(std::isnan(v) ? 0.0f : v) * 255.0f));
    };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

void DestroyNativeTexture(Device* device, SDL_Texture* texture) {
    // After SDL_DestroyRenderer the texture is already freed by SDL.
    if (!device || !device->renderer || !texture) return;
    // Runs hold the bare texture pointer, so one that uses this texture must be drawn before it is
    // destroyed. The owner is null once the Renderer is going away, and then its batch is dropped
    // anyway.
    if (device->owner) {
        if (device->owner->State().batch.Uses(texture)) device->owner->Flush();
    }
    SDL_DestroyTexture(texture);
}

SDL_Renderer* NativeRenderer(const Renderer& renderer) {
    return renderer.State().device ? renderer.State().device->renderer : nullptr;
}

// Copies the surface's pixels into a new texture; the caller still owns the surface and frees it.
// Returns null when there is no renderer or surface, or when SDL fails.
std::shared_ptr<Texture> MakeTexture(Renderer& renderer, SDL_Surface* surface) {
    SDL_Renderer* r = NativeRenderer(renderer);
    if (!r || !surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, surface);
    if (!t) {
        DebugLog(std::string("gfx: cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    // SDL keeps this mode on the texture; the renderer's draw blend mode, which OpaqueWrites
    // changes, covers untextured drawing only.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    auto impl = std::make_unique<TextureImpl>(renderer.State().device, t);
    return std::make_shared<Texture>(std::move(impl), PixelSize{surface->w, surface->h});
}

}  // namespace detail

namespace {

SDL_FPoint ToSdl(Vec2 v) {
    return {v.x, v.y};
}

// The box round some points; everywhere when one is not finite, so it is never reordered.
template <class Points, class Position = std::identity>
ScreenRect BoundsOf(const Points& points, Position position = {}) {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Lets the box start at the first point; starting from the zeros would stretch it to the
    // origin. No points at all give an empty box at (0, 0).
    bool first = true;
    for (const auto& point : points) {
        const Vec2 p = position(point);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {-1e30f, -1e30f, 2e30f, 2e30f};
        x0 = first ? p.x : std::min(x0, p.x);
        x1 = first ? p.x : std::max(x1, p.x);
        y0 = first ? p.y : std::min(y0, p.y);
        y1 = first ? p.y : std::max(y1, p.y);
        first = false;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Untextured shapes whose every point is opaque are written without blending: the pixels are
// the same (a source alpha of 1 replaces the destination), but the rasteriser neither reads
// the target nor keeps what the shape covers, which a software GL skips outright (the sky
// under the ground, the clear under the sky). Restores blending when it goes out of scope.
class OpaqueWrites {
  public:
    // A null renderer_ records that nothing was changed, so the destructor leaves the mode alone.
    // Blending is the resting state that other code here counts on.
    OpaqueWrites(SDL_Renderer* renderer, bool opaque) : renderer_(opaque ? renderer : nullptr) {
        if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    }
    ~OpaqueWrites() {
        if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    OpaqueWrites(const OpaqueWrites&) = delete;
    OpaqueWrites& operator=(const OpaqueWrites&) = delete;

  private:
    SDL_Renderer* renderer_;
};

}  // namespace

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        throw std::runtime_error("offscreen renderer: bad size");
    }
    // This surface is the render target and must outlive the SDL renderer. Both are handed over in
    // RendererInit, and RendererState frees them in that order.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error(std::string("offscreen surface: ") + SDL_GetError());
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        SDL_FreeSurface(surface);
        throw std::runtime_error(std::string("software renderer: ") + SDL_GetError());
    }
    detail::RendererInit init{r, surface};
    return std::make_unique<Renderer>(std::move(init));
}

// Takes over the SDL renderer and the surface, then empties init so that they have a single owner.
// The software flag read here decides which of the two fill paths the shapes take from now on.
Renderer::Renderer(detail::RendererInit&& init)
    : state_(std::make_unique<detail::RendererState>()) {
    state_->device = std::make_shared<detail::Device>();
    state_->device->renderer = init.renderer;
    state_->device->owner = this;
    state_->ownedSurface = init.ownedSurface;
    init = {};
    SDL_SetRenderDrawBlendMode(state_->device->renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(state_->device->renderer, &info) == 0) {
        rowFill_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
}

// The members are destroyed after this body, and textures may be released later still. Clearing
// the owner first stops DestroyNativeTexture from flushing through a Renderer that is going or
// gone.
Renderer::~Renderer() {
    // What is still batched goes with the device: nothing will present it.
    state_->device->owner = nullptr;
}

PixelSize Renderer::OutputSize() const {
    PixelSize s;
    if (SDL_Renderer* r = detail::NativeRenderer(*this)) {
        SDL_GetRendererOutputSize(r, &s.width, &s.height);
    }
    return s;
}

std::string Renderer::BackendName() const {
    SDL_RendererInfo info{};
    if (SDL_Renderer* r = detail::NativeRenderer(*this); r && SDL_GetRendererInfo(r, &info) == 0) {
        return info.name ? info.name : "";
    }
    return "";
}

// An empty clip has to be tested here because ApplyClip leaves SDL's previous clip rectangle in
// place for it.
bool Renderer::CanDraw() const {
    return !clipEmpty_ && detail::NativeRenderer(*this) != nullptr;
}

void Renderer::BeginFrame(Color clear) {
    Flush();  // draws made before the frame land under its clear, as they did unbatched
    state_->sentThisFrame.clear();
    // Reset after the Flush, so draw calls made there do not count towards the new frame.
    stats_ = {};
    if (!clips_.empty()) {
        DebugLog("gfx: clip stack not empty at the start of a frame; cleared");
        clips_.clear();
    }
    clipEmpty_ = false;
    SDL_Renderer* r = detail::NativeRenderer(*this);
    if (!r) return;
    SDL_RenderSetClipRect(r, nullptr);
    SDL_Color c = detail::ToSdlColor(clear);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderClear(r);
}

void Renderer::EndFrame() {
    SDL_Renderer* r = detail::NativeRenderer(*this);
    if (!r) return;
    Flush();
    // The frame is read between the Flush and the present: before the Flush the batched draws
    // would be absent, and after a present SDL no longer guarantees the back buffer's content. The
    // path is cleared on failure too, so each request is tried once.
    if (!pendingScreenshot_.empty()) {
        PixelImage frame = ReadPixels();
        lastScreenshotSaved_ = !frame.Empty() && SavePng(frame, pendingScreenshot_);
        DebugLog(
            (lastScreenshotSaved_ ? "gfx: screenshot written to " : "gfx: screenshot failed: ") +
            pendingScreenshot_.string());
        pendingScreenshot_.clear();
    }
    SDL_RenderPresent(r);
    state_->sentThisFrame.clear();
}

// Batches one plain-coloured mesh. Indices count from 0 within points and have to be in range on
// entry; FillTriangles tests its caller's list for that reason, while the other shapes pass lists
// built for their own points.
void Renderer::SubmitSolid(std::span<const Vec2> points, std::span<const std::uint32_t> indices,
                           Color color) {
    if (!CanDraw() || points.empty() || indices.size() < 3) return;
    SDL_Color c = detail::ToSdlColor(color);
    if (c.a == 0) return;
    // Indices left over after the last whole triangle are dropped: 8 become 6.
    const std::size_t count = indices.size() - indices.size() % 3;
    detail::DrawRun& run = RunFor(nullptr, c.a == 255, BoundsOf(points), points.size());
    // Taken before the points are appended, because the run may already hold other draws. With 10
    // vertices there, this mesh's index 2 is stored as 12.
    const auto base = std::uint32_t(run.vertices.size());
    for (Vec2 p : points)
        run.vertices.push_back({ToSdl(p), c, {0.0f, 0.0f}});
    for (std::size_t i = 0; i < count; ++i)
        run.indices.push_back(base + indices[i]);
}

// Finds the run a draw is to be appended to: one that Joinable accepts, widened to cover the new
// bounds, or else a fresh one. The caller must fill it before the next RunFor or Flush, which may
// submit or reuse it.
detail::DrawRun& Renderer::RunFor(SDL_Texture* texture, bool opaque, const ScreenRect& bounds,
                                  std::size_t vertexCount) {
    detail::DrawBatch& batch = state_->batch;
    if (detail::DrawRun* run = batch.Joinable(texture, opaque, bounds, vertexCount)) {
        run->bounds = ScreenRect::Union(run->bounds, bounds);
        return *run;
    }
    // The front run would be drawn first in a Flush as well, so sending it early to free a slot
    // keeps the drawing order.
    if (batch.Full()) {
        Submit(batch.runs.front());
        batch.DropOldest();
    }
    return batch.Open(texture, opaque, bounds);
}

// Position, colour and uv sit together in each SDL_Vertex, and the strides let SDL pick them out
// without a copy. Without a texture the uv pointer is null. Statistics grow only when SDL accepts
// the call.
void Renderer::Submit(const detail::DrawRun& run) const {
    SDL_Renderer* r = detail::NativeRenderer(*this);
    if (!r || run.indices.empty()) return;
    const int count = int(run.indices.size());
    const SDL_Vertex* v = run.vertices.data();
    SDL_Texture* tex = run.texture;
    OpaqueWrites writes(r, run.opaque);
    auto& sent = state_->sentThisFrame;
    // Lists each texture once a frame, however many runs use it.
    if (tex && std::find(sent.begin(), sent.end(), tex) == sent.end()) sent.push_back(tex);
    if (SDL_RenderGeometryRaw(r, tex, &v->position.x, sizeof(SDL_Vertex), &v->color,
                              sizeof(SDL_Vertex), tex ? &v->tex_coord.x : nullptr,
                              tex ? sizeof(SDL_Vertex) : 0, int(run.vertices.size()),
                              run.indices.data(), count, sizeof(std::uint32_t)) == 0) {
        ++stats_.drawCalls;
        stats_.triangles += count / 3;
    }
}

// Submits from the first run to the last, so later runs land on top. Only the count is reset; the
// run objects stay in the batch. The flush counter goes up even when nothing was waiting.
void Renderer::Flush() const {
    detail::DrawBatch& batch = state_->batch;
    for (std::size_t i = 0; i < batch.count; ++i)
        Submit(batch.runs[i]);
    batch.count = 0;
    ++state_->flushes;
}

// Gives the rows from top up to, but not including, bottom. Clips are whole pixels after PushClip,
// so the casts lose no fraction: a 600-row target with a clip at y 100 and height 50 gives 100 to
// 150.
void Renderer::RowRange(int& top, int& bottom) const {
    PixelSize size = OutputSize();
    top = 0;
    bottom = size.height;
    if (!clips_.empty()) {
        top = std::max(top, int(clips_.back().y));
        bottom = std::min(bottom, int(clips_.back().Bottom()));
    }
}

// Fills a polygon as rectangles of whole pixels, bypassing the batch. The Flush is needed because
// these fills are drawn at once and would otherwise end up under shapes drawn earlier.
void Renderer::SubmitRows(std::span<const Vec2> polygon, Color color) {
    if (!CanDraw()) return;
    SDL_Color c = detail::ToSdlColor(color);
    if (c.a == 0) return;
    Flush();
    int top = 0, bottom = 0;
    RowRange(top, bottom);
    ScanlineSpans(polygon, top, bottom, spans_);
    if (spans_.empty()) return;
    // Rows with the same extent as the row above grow its rectangle: a plain rectangle
    // becomes one fill, a ground with a flat bottom a few hundred.
    auto& rects = state_->rects;
    rects.clear();
    auto& above = state_->rowAbove;
    auto& row = state_->rowNow;
    above.clear();
    row.clear();
    int rowY = spans_.front().y;
    for (const PixelSpan& sp : spans_) {
        // A new y makes the row just finished the one above. This relies on the spans of a row
        // coming together and the rows in downward order.
        if (sp.y != rowY) {
            std::swap(above, row);
            row.clear();
            rowY = sp.y;
        }
        // The value rects.size() means that no rectangle above fits. Spans 10..20 on rows 5 and 6
        // share {10, 5, 10, 2}; 10..22 on row 7 starts {10, 7, 12, 1}. The lists hold indexes, not
        // pointers, as growing rects can move its elements.
        std::size_t target = rects.size();
        for (std::size_t k : above) {
            SDL_Rect& a = rects[k];
            if (a.x == sp.x0 && a.w == sp.x1 - sp.x0 && a.y + a.h == sp.y) {
                ++a.h;
                target = k;
                break;
            }
        }
        if (target == rects.size()) rects.push_back({sp.x0, sp.y, sp.x1 - sp.x0, 1});
        row.push_back(target);
    }
    SDL_Renderer* r = detail::NativeRenderer(*this);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    // Opaque fills are plain writes; the software blender would otherwise blend every pixel.
    SDL_SetRenderDrawBlendMode(r, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    int rc = SDL_RenderFillRects(r, rects.data(), int(rects.size()));
    // Back to the resting mode, which later untextured draws expect.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    if (rc == 0) ++stats_.drawCalls;
}

void Renderer::FillRect(const ScreenRect& rect, Color color) {
    if (rect.Empty()) return;
    if (rowFill_) {
        const Vec2 pts[4] = {{rect.x, rect.y},
                             {rect.Right(), rect.y},
                             {rect.Right(), rect.Bottom()},
                             {rect.x, rect.Bottom()}};
        SubmitRows(pts, color);
        return;
    }
    // Corners run round the rectangle from the top left, so 0-1-2 and 0-2-3 share the diagonal and
    // cover it once.
    const Vec2 pts[4] = {{rect.x, rect.y},
                         {rect.Right(), rect.y},
                         {rect.Right(), rect.Bottom()},
                         {rect.x, rect.Bottom()}};
    static constexpr std::uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    SubmitSolid(pts, kQuad, color);
}

void Renderer::FillRectGradient(const ScreenRect& rect, Color top, Color bottom) {
    if (rect.Empty()) return;
    if (rowFill_) {
        if (!CanDraw()) return;
        // One row at a time, each its own colour, sampled at the row centre.
        int rowTop = 0, rowBottom = 0;
        RowRange(rowTop, rowBottom);
        // A row belongs to the rectangle when its centre does: an edge at 10.4 starts at row 10,
        // one at 10.6 at row 11. The bottom edge uses the same rule, so two rectangles that meet
        // there neither share a row nor leave a gap.
        int y0 = int(std::clamp(std::ceil(rect.y - 0.5f), float(rowTop), float(rowBottom)));
        int y1 = int(std::clamp(std::ceil(rect.Bottom() - 0.5f), float(rowTop), float(rowBottom)));
        // The bound keeps the later casts to int in range for huge rectangles; SDL's clip cuts off
        // what lies outside the target.
        float x0 = std::clamp(std::ceil(rect.x - 0.5f), -1e7f, 1e7f);
        float x1 = std::clamp(std::ceil(rect.Right() - 0.5f), -1e7f, 1e7f);
        if (x1 <= x0) return;
        Flush();
        SDL_Renderer* r = detail::NativeRenderer(*this);
        // With both ends at full alpha the rows between are opaque too, so one test serves the
        // whole gradient.
        const bool opaque = detail::ToSdlColor(top).a == 255 && detail::ToSdlColor(bottom).a == 255;
        SDL_SetRenderDrawBlendMode(r, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        for (int y = y0; y < y1; ++y) {
            float t = Clamp01((float(y) + 0.5f - rect.y) / rect.h);
            Color c{Lerp(top.r, bottom.r, t), Lerp(top.g, bottom.g, t), Lerp(top.b, bottom.b, t),
                    Lerp(top.a, bottom.a, t)};
            SDL_Color sc = detail::ToSdlColor(c);
            SDL_SetRenderDrawColor(r, sc.r, sc.g, sc.b, sc.a);
            SDL_Rect row{int(x0), y, int(x1 - x0), 1};
            SDL_RenderFillRect(r, &row);
        }
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        // The whole gradient counts as one draw call, though it issues a fill for each row.
        ++stats_.drawCalls;
        return;
    }
    // Here the two colours sit on the corners and SDL blends between them across the triangles.
    const Vertex v[4] = {{{rect.x, rect.y}, top, {}},
                         {{rect.Right(), rect.y}, top, {}},
                         {{rect.Right(), rect.Bottom()}, bottom, {}},
                         {{rect.x, rect.Bottom()}, bottom, {}}};
    static constexpr std::uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(v, kQuad);
}

void Renderer::FillRoundedRect(const ScreenRect& rect, float radius, Color color) {
    if (rowFill_) {
        RoundedRectOutline(rect, radius, outline_);
        SubmitRows(outline_, color);
        return;
    }
    BuildRoundedRect(rect, radius, mesh_);
    SubmitSolid(mesh_.points, mesh_.indices, color);
}

// Strokes go through triangles even on a software backend. The outline is passed on as a span
// while StrokePolyline fills mesh_, so the two buffers must stay separate.
void Renderer::StrokeRoundedRect(const ScreenRect& rect, float radius, float width, Color color) {
    RoundedRectOutline(rect, radius, outline_);
    StrokePolyline(outline_, width, color, true, LineJoin::Miter);
}

void Renderer::FillPolygon(std::span<const Vec2> polygon, Color color) {
    if (polygon.size() < 3 || !CanDraw()) return;
    if (rowFill_) {
        SubmitRows(polygon, color);
        return;
    }
    // The result indexes the polygon's own points, so those are submitted unchanged. Row filling
    // works from the outline and needs no triangles.
    Triangulate(polygon, indices_);
    SubmitSolid(polygon, indices_, color);
}

void Renderer::FillTriangles(std::span<const Vec2> points, std::span<const std::uint32_t> indices,
                             Color color) {
    // SDL rejects the whole call for one bad index; check here so a stale index list fails
    // visibly in the log instead of silently.
    for (std::uint32_t i : indices) {
        if (i >= points.size()) {
            DebugLog("gfx: FillTriangles index out of range; nothing drawn");
            return;
        }
    }
    SubmitSolid(points, indices, color);
}

void Renderer::StrokePolyline(std::span<const Vec2> points, float width, Color color, bool closed,
                              LineJoin join, LineCap cap) {
    if (!CanDraw()) return;
    BuildStroke(points, width, closed, join, cap, mesh_);
    SubmitSolid(mesh_.points, mesh_.indices, color);
}

void Renderer::FillCircle(Vec2 center, float radius, Color color) {
    if (!CanDraw()) return;
    BuildCircle(center, radius, mesh_);
    // More than three points means the hub and at least three on the rim, the fewest that enclose
    // an area.
    if (rowFill_) {
        // The rim without the hub at index 0.
        if (mesh_.points.size() > 3) SubmitRows(std::span(mesh_.points).subspan(1), color);
        return;
    }
    SubmitSolid(mesh_.points, mesh_.indices, color);
}

void Renderer::StrokeCircle(Vec2 center, float radius, float width, Color color) {
    if (!CanDraw()) return;
    BuildRing(center, radius, width, mesh_);
    SubmitSolid(mesh_.points, mesh_.indices, color);
}

void Renderer::DrawGeometry(std::span<const Vertex> vertices,
                            std::span<const std::uint32_t> indices, const Texture* texture) {
    if (!CanDraw() || vertices.empty() || indices.size() < 3) return;
    SDL_Texture* tex = nullptr;
    if (texture) {
        tex = texture->Impl().Native();
        // A texture that has lost its SDL handle draws nothing; going on with null would paint the
        // mesh as a plain solid.
        if (!tex) return;
    }
    // All indices are tested before a run is chosen, so a refused draw leaves the batch as it was.
    for (std::uint32_t i : indices) {
        if (i >= vertices.size()) {
            DebugLog("gfx: DrawGeometry index out of range; nothing drawn");
            return;
        }
    }
    // The run is chosen by whether the draw hides what is under it, so that comes first.
    bool opaque = tex == nullptr;
    // A textured draw is never marked opaque, since its pixels may be transparent whatever the
    // vertex colours say. One translucent vertex is enough to need blending.
    for (std::size_t i = 0; opaque && i < vertices.size(); ++i)
        opaque = detail::ToSdlColor(vertices[i].color).a == 255;
    const ScreenRect bounds = BoundsOf(vertices, [](const Vertex& v) { return v.position; });
    detail::DrawRun& run = RunFor(tex, opaque, bounds, vertices.size());
    const auto base = std::uint32_t(run.vertices.size());
    // The uvs are of the picture; an atlas region maps them into its page.
    const detail::TextureImpl* impl = texture ? &texture->Impl() : nullptr;
    for (const Vertex& v : vertices) {
        Vec2 uv = v.uv;
        // Past 0..1 a region would reach its neighbours on the page.
        if (impl && impl->region) uv = {Clamp01(uv.x), Clamp01(uv.y)};
        // A region from u0 0.25 to u1 0.5 turns a picture uv of 0.5 into 0.375.
        if (impl) uv = {Lerp(impl->u0, impl->u1, uv.x), Lerp(impl->v0, impl->v1, uv.y)};
        run.vertices.push_back({ToSdl(v.position), detail::ToSdlColor(v.color), ToSdl(uv)});
    }
    const std::size_t count = indices.size() - indices.size() % 3;
    for (std::size_t i = 0; i < count; ++i)
        run.indices.push_back(base + indices[i]);
}

// Corners and uvs pair up by index and go round the quad, which the two triangles rely on. The
// texture must be live and the draw wanted; both callers test that first.
void Renderer::AppendQuad(SDL_Texture* texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4],
                          Color tint) {
    const SDL_Color c = detail::ToSdlColor(tint);
    detail::DrawRun& run = RunFor(texture, false, BoundsOf(corners), 4);
    const auto base = std::uint32_t(run.vertices.size());
    for (int i = 0; i < 4; ++i)
        run.vertices.push_back({ToSdl(corners[i]), c, ToSdl(uvs[i])});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        run.indices.push_back(base + i);
}

void Renderer::DrawTexture(const Texture& texture, const ScreenRect& dst, float angleDeg,
                           Vec2 pivot, Color tint, bool flipX, bool flipY) {
    if (!CanDraw() || dst.Empty()) return;
    SDL_Texture* tex = texture.Impl().Native();
    if (!tex) return;
    if (detail::ToSdlColor(tint).a == 0) return;
    // As SDL_RenderCopyEx places it, but as a quad that can join a batch: the tint goes into
    // the points' colour, so the texture's own colour and alpha mod stay neutral.
    const detail::TextureImpl& impl = texture.Impl();
    // Flipping swaps the uvs and leaves the corners alone, so it mirrors the picture within its
    // place and does not change the direction of the rotation.
    const float uL = flipX ? impl.u1 : impl.u0, uR = flipX ? impl.u0 : impl.u1;
    const float vT = flipY ? impl.v1 : impl.v0, vB = flipY ? impl.v0 : impl.v1;
    const Vec2 uvs[4] = {{uL, vT}, {uR, vT}, {uR, vB}, {uL, vB}};
    Vec2 corners[4] = {
        {dst.x, dst.y}, {dst.Right(), dst.y}, {dst.Right(), dst.Bottom()}, {dst.x, dst.Bottom()}};
    // Whole turns skip the arithmetic and keep the corners exact. An angle that is not finite
    // draws the picture unrotated.
    if (std::isfinite(angleDeg) && std::fmod(angleDeg, 360.0f) != 0.0f) {
        const double rad = double(angleDeg) * 3.14159265358979323846 / 180.0;
        const float cs = float(std::cos(rad)), sn = float(std::sin(rad));
        // The pivot is a share of dst, so (0.5, 0.5) is its centre. With y pointing down, positive
        // angles turn clockwise: at 90 degrees a corner 10 to the right of the pivot moves to 10
        // below it.
        const Vec2 around{dst.x + pivot.x * dst.w, dst.y + pivot.y * dst.h};
        for (Vec2& p : corners) {
            const float dx = p.x - around.x, dy = p.y - around.y;
            p = {around.x + cs * dx - sn * dy, around.y + sn * dx + cs * dy};
        }
    }
    AppendQuad(tex, corners, uvs, tint);
}

void Renderer::DrawTexturePart(const Texture& texture, const ScreenRect& src, const ScreenRect& dst,
                               Color tint) {
    if (!CanDraw() || dst.Empty() || src.Empty()) return;
    SDL_Texture* tex = texture.Impl().Native();
    if (!tex) return;
    if (detail::ToSdlColor(tint).a == 0) return;
    const detail::TextureImpl& impl = texture.Impl();
    // Whole texture pixels, as an SDL source rectangle would be (its place and its size each
    // rounded), mapped into the picture's place in its texture.
    const long x = std::lround(src.x), y = std::lround(src.y);
    // Rounding place and size apart matters: x 1.4 and width 2.4 give 1 to 3, where rounding their
    // sum of 3.8 would give 4.
    const long right = x + std::lround(src.w), bottom = y + std::lround(src.h);
    // Pixel 16 of a picture 64 wide is a quarter across; in a region from 0.5 to 0.75 that is u
    // 0.5625.
    auto u = [&](long px) { return Lerp(impl.u0, impl.u1, float(px) / float(texture.Width())); };
    auto v = [&](long px) { return Lerp(impl.v0, impl.v1, float(px) / float(texture.Height())); };
    const float uL = u(x), uR = u(right), vT = v(y), vB = v(bottom);
    const Vec2 uvs[4] = {{uL, vT}, {uR, vT}, {uR, vB}, {uL, vB}};
    const Vec2 corners[4] = {
        {dst.x, dst.y}, {dst.Right(), dst.y}, {dst.Right(), dst.Bottom()}, {dst.x, dst.Bottom()}};
    AppendQuad(tex, corners, uvs, tint);
}

void Renderer::PushClip(const ScreenRect& rect) {
    // Whole pixels, so that what CurrentClip reports is exactly what SDL clips to.
    ScreenRect r{std::floor(rect.x), std::floor(rect.y), 0, 0};
    // The clip grows outwards to cover each pixel it touches: 10.3 to 20.2 becomes 10 to 21, a
    // width of 11. A negative width becomes 0, an empty clip.
    r.w = std::max(0.0f, std::ceil(rect.Right()) - r.x);
    r.h = std::max(0.0f, std::ceil(rect.Bottom()) - r.y);
    // Each entry is already cut to the one below it, so a nested clip can't widen its parent, and
    // the top entry alone is enough for ApplyClip and RowRange.
    if (!clips_.empty()) r = ScreenRect::Intersect(clips_.back(), r);
    clips_.push_back(r);
    ApplyClip();
}

void Renderer::PopClip() {
    if (clips_.empty()) {
        DebugLog("gfx: PopClip without PushClip");
        return;
    }
    clips_.pop_back();
    ApplyClip();
}

std::optional<ScreenRect> Renderer::CurrentClip() const {
    if (clips_.empty()) return std::nullopt;
    return clips_.back();
}

void Renderer::ApplyClip() {
    Flush();  // what was drawn before keeps the clip it was drawn under
    SDL_Renderer* r = detail::NativeRenderer(*this);
    // Worked out anew on each change, so popping an empty clip lets drawing resume.
    clipEmpty_ = false;
    if (clips_.empty()) {
        if (r) SDL_RenderSetClipRect(r, nullptr);
        return;
    }
    const ScreenRect& c = clips_.back();
    // SDL treats an empty clip rectangle as "no clipping" on some backends, so an empty
    // clip is enforced here by not drawing at all.
    if (c.Empty()) {
        clipEmpty_ = true;
        return;
    }
    SDL_Rect rect{int(c.x), int(c.y), int(c.w), int(c.h)};
    if (r) SDL_RenderSetClipRect(r, &rect);
}

std::shared_ptr<Texture> Renderer::CreateTexture(const PixelImage& image) {
    // Fewer bytes than the size calls for would make SDL read past the end: 10 by 10 pixels need
    // 400. Extra bytes are ignored.
    if (image.Empty() || image.rgba.size() < std::size_t(image.width) * image.height * 4) {
        return nullptr;
    }
    // The surface borrows the image's pixels without copying them, and they are only read here,
    // which is why the const_cast is acceptable. MakeTexture copies them, so the surface can be
    // freed right after.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto t = detail::MakeTexture(*this, s);
    SDL_FreeSurface(s);
    return t;
}

PixelImage Renderer::ReadPixels() const {
    SDL_Renderer* r = detail::NativeRenderer(*this);
    PixelSize size = OutputSize();
    if (!r || size.width <= 0 || size.height <= 0) return {};
    // Batched draws have not reached the target yet and would be absent from the result. An empty
    // image tells the caller that reading failed.
    Flush();
    PixelImage img(size.width, size.height);
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), size.width * 4) !=
        0) {
        DebugLog(std::string("gfx: cannot read pixels: ") + SDL_GetError());
        return {};
    }
    return img;
}

// Only stores the path; EndFrame takes the picture. A second request before then replaces the
// first, and an empty path cancels it.
void Renderer::RequestScreenshot(std::filesystem::path path) {
    pendingScreenshot_ = std::move(path);
}

}  // namespace engine
