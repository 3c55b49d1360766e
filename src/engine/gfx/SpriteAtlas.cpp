#include "engine/gfx/SpriteAtlas.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/ShelfPacker.h"
#include "engine/gfx/detail/Device.h"

namespace engine {

struct SpriteAtlas::Page {
    std::shared_ptr<detail::Device> device;
    SDL_Texture* texture = nullptr;
    int side = 0;
    ShelfPacker packer;
    // Places given back while the renderer's pending draws still read from this page, with
    // the renderer's flush count then: reused only once those draws have gone out.
    struct Held {
        ShelfPacker::Rect rect;
        std::uint64_t flushes;
    };
    std::vector<Held> held;

    // The renderer's pending draws, when they may read this page.
    const detail::RendererState* PendingReader() const {
        if (!device || !device->renderer || !device->owner) return nullptr;
        const detail::RendererState& state = device->owner->State();
        return state.batch.Uses(texture) ? &state : nullptr;
    }
    void ReleaseSent() {
        if (held.empty()) return;
        const std::uint64_t now =
            device && device->owner ? device->owner->State().flushes : ~std::uint64_t(0);
        std::erase_if(held, [&](const Held& h) {
            if (h.flushes >= now) return false;
            packer.Release(h.rect);
            return true;
        });
    }

    Page(std::shared_ptr<detail::Device> d, SDL_Texture* t, int size)
        : device(std::move(d)), texture(t), side(size), packer(size, size) {}
    ~Page() { detail::DestroyNativeTexture(device.get(), texture); }
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;
};

// A picture's place on a page; giving it back when the picture's last handle goes.
struct SpriteAtlas::Slot {
    std::shared_ptr<Page> page;
    ShelfPacker::Rect rect;

    Slot(std::shared_ptr<Page> p, ShelfPacker::Rect r) : page(std::move(p)), rect(r) {}
    ~Slot() {
        if (const detail::RendererState* pending = page->PendingReader()) {
            page->held.push_back({rect, pending->flushes});
        } else {
            page->packer.Release(rect);
        }
    }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
};

namespace {

// The picture with its edge pixels repeated once all round, in the page's pixel format.
std::vector<std::uint32_t> WithEdges(SDL_Surface* argb, int gutter) {
    const int w = argb->w, h = argb->h, pw = w + 2 * gutter, ph = h + 2 * gutter;
    std::vector<std::uint32_t> out(std::size_t(pw) * std::size_t(ph));
    auto src = [&](int x, int y) {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        std::uint32_t px;
        std::memcpy(&px, static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch + x * 4,
                    4);
        return px;
    };
    for (int y = 0; y < ph; ++y) {
        for (int x = 0; x < pw; ++x)
            out[std::size_t(y) * pw + x] = src(x - gutter, y - gutter);
    }
    return out;
}

}  // namespace

SpriteAtlas::SpriteAtlas(Renderer& renderer, Options options)
    : renderer_(renderer), options_(options) {}

SpriteAtlas::~SpriteAtlas() = default;

std::size_t SpriteAtlas::PageCount() const {
    return std::size_t(std::count_if(pages_.begin(), pages_.end(),
                                     [](const std::weak_ptr<Page>& p) { return !p.expired(); }));
}

int SpriteAtlas::NextPageSide(int w, int h) const {
    const int largest = std::max(1, options_.pageSize);
    int side = std::clamp(options_.firstPageSize, 1, largest);
    for (const auto& weak : pages_) {
        if (auto p = weak.lock()) side = std::max(side, std::min(p->side * 2, largest));
    }
    while (side < std::max(w, h) && side < largest)
        side = std::min(side * 2, largest);
    return side;
}

std::size_t SpriteAtlas::PageBytes() const {
    std::size_t bytes = 0;
    for (const auto& weak : pages_) {
        if (auto p = weak.lock()) bytes += std::size_t(p->side) * std::size_t(p->side) * 4;
    }
    return bytes;
}

std::shared_ptr<Texture> SpriteAtlas::Upload(SDL_Surface* surface) {
    if (auto onPage = Add(surface)) return onPage;
    return detail::MakeTexture(renderer_, surface);
}

std::shared_ptr<Texture> SpriteAtlas::Add(SDL_Surface* surface) {
    SDL_Renderer* r = detail::NativeRenderer(renderer_);
    if (!r || !surface || surface->w <= 0 || surface->h <= 0) return nullptr;
    if (surface->w > options_.maxSide || surface->h > options_.maxSide) return nullptr;
    const int w = surface->w + 2 * kGutter, h = surface->h + 2 * kGutter;
    if (w > options_.pageSize || h > options_.pageSize) return nullptr;

    std::erase_if(pages_, [](const std::weak_ptr<Page>& p) { return p.expired(); });
    std::shared_ptr<Page> page;
    std::optional<ShelfPacker::Rect> place;
    // A page the driver already draws from this frame is left alone: writing to it would
    // stall the frame. Then the picture takes a texture of its own rather than a new page.
    const auto& sent = renderer_.State().sentThisFrame;
    bool skipped = false;
    for (const auto& weak : pages_) {
        auto p = weak.lock();
        if (std::find(sent.begin(), sent.end(), p->texture) != sent.end()) {
            skipped = true;
            continue;
        }
        p->ReleaseSent();
        if (auto at = p->packer.Allocate(w, h)) {
            page = std::move(p);
            place = at;
            break;
        }
    }
    if (!page && skipped) return nullptr;
    if (!page) {
        const int side = NextPageSide(w, h);
        SDL_Texture* t =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
        if (!t) {
            DebugLog(std::string("gfx: cannot create an atlas page: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        page = std::make_shared<Page>(renderer_.State().device, t, side);
        place = page->packer.Allocate(w, h);
        if (!place) return nullptr;
        pages_.push_back(page);
    }
    // The slot owns the place from here on, so any failure below gives it back.
    auto slot = std::make_shared<Slot>(page, *place);

    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return nullptr;
    std::vector<std::uint32_t> pixels = WithEdges(argb, kGutter);
    SDL_FreeSurface(argb);
    // No flush here: pending draws never read this place (see Page::held), and a software GL
    // would stall the frame to write a texture its queued draws use.
    const SDL_Rect dst{place->x, place->y, w, h};
    if (SDL_UpdateTexture(page->texture, &dst, pixels.data(), w * 4) != 0) {
        DebugLog(std::string("gfx: cannot upload to an atlas page: ") + SDL_GetError());
        return nullptr;
    }

    auto impl = std::make_unique<detail::TextureImpl>(renderer_.State().device, page->texture);
    const float size = float(page->side);
    impl->u0 = float(place->x + kGutter) / size;
    impl->v0 = float(place->y + kGutter) / size;
    impl->u1 = float(place->x + kGutter + surface->w) / size;
    impl->v1 = float(place->y + kGutter + surface->h) / size;
    impl->region = std::move(slot);
    return std::make_shared<Texture>(std::move(impl), PixelSize{surface->w, surface->h});
}

}  // namespace engine
