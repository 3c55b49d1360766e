/*
 * Moves RGBA pixels between memory and image files through SDL surfaces. Saving encodes to a
 * temporary file and renames it into place, and a renderer's frame takes that same path once read
 * back. Loading converts whatever was decoded to RGBA32 before copying it out.
 */
#include "engine/gfx/Screenshot.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/gfx/Renderer.h"

namespace engine {

bool SavePng(const PixelImage& image, const std::filesystem::path& path) {
    // A 2x2 image needs 16 bytes; with a shorter buffer the encoder would read past its end.
    if (image.Empty() || image.rgba.size() < std::size_t(image.width) * image.height * 4) {
        DebugLog("gfx: nothing to save to " + path.string());
        return false;
    }
    // The surface borrows the pixels without copying, so freeing it leaves `image` intact.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        DebugLog(std::string("gfx: cannot wrap pixels: ") + SDL_GetError());
        return false;
    }
    std::filesystem::path tmp = path;
    // Appended to the whole name: shot.png is written as shot.png.part.
    tmp += ".part";
    bool ok = IMG_SavePNG(s, tmp.string().c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) {
        DebugLog("gfx: cannot write " + tmp.string() + ": " + SDL_GetError());
        std::error_code ec;
        std::filesystem::remove(tmp, ec);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        DebugLog("gfx: cannot rename " + tmp.string() + ": " + ec.message());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

bool SaveScreenshot(const Renderer& renderer, const std::filesystem::path& path) {
    // A failed readback gives an empty image, which SavePng turns into false.
    return SavePng(renderer.ReadPixels(), path);
}

PixelImage LoadImageFile(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return {};
    PixelImage img(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because SDL may pad rows, making pitch larger than w * 4.
        std::memcpy(img.PixelAt(0, y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    std::size_t(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

}  // namespace engine
