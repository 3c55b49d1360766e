#include "engine/gfx/Texture.h"

#include "engine/gfx/detail/Device.h"

namespace engine {

namespace detail {

TextureImpl::~TextureImpl() {
    // After SDL_DestroyRenderer the texture is already freed by SDL.
    if (device && device->renderer && texture) SDL_DestroyTexture(texture);
}

}  // namespace detail

Texture::Texture(std::unique_ptr<detail::TextureImpl> impl, PixelSize size)
    : impl_(std::move(impl)), size_(size) {}

Texture::~Texture() = default;

}  // namespace engine
