#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/gfx/Texture.h"

struct SDL_Surface;

namespace engine {

class Renderer;

// Shared texture pages that small pictures are packed into, so that sprites drawn one after
// another use one texture and the renderer can send them as one call. Each picture handed out
// is a Texture of its own size that draws just that picture; its place on the page is given
// back when the last handle to it goes, and a page is freed when nothing is left on it.
class SpriteAtlas {
  public:
    struct Options {
        // The side a page may grow to.
        int pageSize = 2048;
        // Larger pictures are left to their own texture: they would fill a page alone.
        int maxSide = 512;
        // The first page's side; each page opened while others are in use is twice the
        // largest of them, up to pageSize. A screen of a few sprites then keeps a page its
        // size (a software GL holds every page's pixels in memory, from the start) and a busy
        // one still gets pages large enough to draw from one.
        int firstPageSize = 512;
    };

    SpriteAtlas(Renderer& renderer, Options options);
    explicit SpriteAtlas(Renderer& renderer) : SpriteAtlas(renderer, Options{}) {}
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // The picture on a page; null when it is larger than maxSide or cannot be uploaded, and
    // the caller makes a texture of its own.
    std::shared_ptr<Texture> Add(SDL_Surface* surface);
    // The picture on a page where it fits one, else as a texture of its own; null only when
    // it cannot be uploaded at all.
    std::shared_ptr<Texture> Upload(SDL_Surface* surface);

    // Pages with at least one picture still in use, and the bytes their pixels take.
    std::size_t PageCount() const;
    std::size_t PageBytes() const;

    // Each picture's edge pixels are repeated this far round it: linear filtering reads up to
    // half a texel past the edge, and there it finds the edge again (as a texture of its own
    // clamps to it) instead of a neighbour.
    static constexpr int kGutter = 1;

  private:
    struct Page;
    struct Slot;

    // The side of the next page, for a picture of w x h pixels with its edges.
    int NextPageSide(int w, int h) const;

    Renderer& renderer_;
    Options options_;
    // Held by the pictures on them, so a page lives exactly as long as it is used.
    std::vector<std::weak_ptr<Page>> pages_;
};

}  // namespace engine
