#pragma once
// Internal to the gfx layer: only gfx .cpp files include this header.

#include <SDL2/SDL.h>

#include <memory>
#include <vector>

#include "engine/gfx/Texture.h"
#include "engine/gfx/detail/DrawBatch.h"

namespace engine {
class Renderer;
}

namespace engine::detail {

// The SDL renderer shared by a Renderer and every texture made from it. The Renderer clears
// `renderer` when it destroys the device, which frees the textures on the SDL side as well.
struct Device {
    SDL_Renderer* renderer = nullptr;
    // The Renderer whose batch may still hold a texture that is about to be destroyed.
    Renderer* owner = nullptr;
};

// Destroys an SDL texture of `device`, first sending any batched draws that use it; nothing
// once the device is gone (SDL freed it with the renderer). Implemented in Renderer.cpp.
void DestroyNativeTexture(Device* device, SDL_Texture* texture);

struct TextureImpl {
    std::shared_ptr<Device> device;
    SDL_Texture* texture = nullptr;
    // Set for a picture that is a region of a shared atlas page: it keeps the page and its
    // place there, and `texture` is the page's, not this one's to destroy.
    std::shared_ptr<void> region;
    // Where the picture lies in `texture`, as texture coordinates.
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;

    TextureImpl(std::shared_ptr<Device> d, SDL_Texture* t) : device(std::move(d)), texture(t) {}
    ~TextureImpl();
    TextureImpl(const TextureImpl&) = delete;
    TextureImpl& operator=(const TextureImpl&) = delete;

    // The SDL texture, or null once the device is gone.
    SDL_Texture* Native() const { return device && device->renderer ? texture : nullptr; }
};

// Implemented in Renderer.cpp.
SDL_Renderer* NativeRenderer(const Renderer& renderer);
// Uploads a surface as a linear-filtered, alpha-blended texture. Null (and a log line) on failure.
std::shared_ptr<Texture> MakeTexture(Renderer& renderer, SDL_Surface* surface);

}  // namespace engine::detail

namespace engine::detail {

// What a Renderer holds on the SDL side.
struct RendererState {
    std::shared_ptr<Device> device;
    SDL_Surface* ownedSurface = nullptr;  // the target of an offscreen renderer
    DrawBatch batch;                      // draws waiting to go to SDL
    std::uint64_t flushes = 0;            // times the batch was emptied
    // Textures the driver has been given draws from since the frame began: writing to one
    // now would make a software GL finish those draws first, in the middle of the frame.
    std::vector<SDL_Texture*> sentThisFrame;
    std::vector<SDL_Rect> rects;  // scratch for row fills
    std::vector<std::size_t> rowAbove, rowNow;

    ~RendererState();
};

// Everything a Renderer needs to be built; made by Window and CreateOffscreen.
struct RendererInit {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* ownedSurface = nullptr;
};

SDL_Color ToSdlColor(Color c);

}  // namespace engine::detail
