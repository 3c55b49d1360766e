/*
 * Destroys a picture's native texture along with its implementation object, except when region is
 * set, which leaves the texture alone.
 */
#include "engine/gfx/Texture.h"

#include "engine/gfx/detail/Device.h"

namespace engine {

namespace detail {

TextureImpl::~TextureImpl() {
    if (!region) DestroyNativeTexture(device.get(), texture);
}

}  // namespace detail

Texture::Texture(std::unique_ptr<detail::TextureImpl> impl, PixelSize size)
    : impl_(std::move(impl)), size_(size) {}

Texture::~Texture() = default;

}  // namespace engine
