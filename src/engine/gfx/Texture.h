#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/Math.h"
#include "engine/gfx/ScreenRect.h"

namespace engine {

namespace detail {
struct TextureImpl;
}

// A picture on the graphics device. Only the gfx layer makes them (Renderer::CreateTexture,
// SpriteCache, TextRenderer); everyone else holds them through std::shared_ptr and draws them
// with Renderer::DrawTexture. It may be a region of a shared atlas page; it still draws just
// its own picture at its own size. A texture that outlives its renderer turns into an empty
// shell that draws nothing, so a stray handle can never touch a destroyed device.
class Texture {
  public:
    Texture(std::unique_ptr<detail::TextureImpl> impl, PixelSize size);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    PixelSize Size() const { return size_; }
    int Width() const { return size_.width; }
    int Height() const { return size_.height; }
    // Bytes the texture is assumed to take on the device (RGBA8).
    std::size_t Bytes() const { return std::size_t(size_.width) * std::size_t(size_.height) * 4; }

    detail::TextureImpl& Impl() const { return *impl_; }

  private:
    std::unique_ptr<detail::TextureImpl> impl_;
    PixelSize size_;
};

}  // namespace engine
