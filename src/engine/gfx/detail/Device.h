#pragma once
// Internal to the gfx layer: only gfx .cpp files include this header.

#include <SDL2/SDL.h>

#include <memory>
#include <vector>

#include "engine/gfx/Texture.h"

namespace engine {
class Renderer;
}

namespace engine::detail {

// The SDL renderer shared by a Renderer and every texture made from it. The Renderer clears
// `renderer` when it destroys the device, which frees the textures on the SDL side as well.
struct Device {
    SDL_Renderer* renderer = nullptr;
};

struct TextureImpl {
    std::shared_ptr<Device> device;
    SDL_Texture* texture = nullptr;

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
    std::vector<SDL_Vertex> vertices;     // scratch for DrawGeometry
    std::vector<SDL_Rect> rects;          // scratch for row fills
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
