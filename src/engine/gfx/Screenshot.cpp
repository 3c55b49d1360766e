/*
 * Moves images between memory and files through SDL_image. Saving wraps the pixels in a surface,
 * encodes them as PNG into a byte vector through a custom SDL stream, and hands the finished bytes
 * to WriteOutputFile. Loading decodes a file, converts it to RGBA and copies it into a PixelImage.
 */
#include "engine/gfx/Screenshot.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/OutputFile.h"

namespace engine {

namespace {

// An SDL stream that appends what is written to a byte vector.
SDL_RWops* OpenMemoryWriter(std::vector<std::uint8_t>* bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // The stream only borrows the vector, which must outlive it.
    rw->hidden.unknown.data1 = bytes;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        // Writing only ever appends: a seek may only name the end.
        const auto end = static_cast<Sint64>(
            static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
        // The position is always the end, so RW_SEEK_CUR and RW_SEEK_END count from the same
        // place. With 100 bytes written, RW_SEEK_SET 100 gives 100 and RW_SEEK_SET 0 gives -1.
        const Sint64 to = whence == RW_SEEK_SET ? offset : end + offset;
        return to == end ? end : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* out = static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
        const auto* from = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), from, from + size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

}  // namespace

bool SavePng(const PixelImage& image, const std::filesystem::path& path) {
    // A 10 by 10 image needs at least 400 bytes; fewer would let the encoder read past the buffer.
    if (image.Empty() || image.rgba.size() < std::size_t(image.width) * image.height * 4) {
        DebugLog("gfx: nothing to save to " + path.string());
        return false;
    }
    // The surface uses the image's pixels without copying them, so the image must outlive it.
    // Encoding only reads them, which is why the const can be cast away.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        DebugLog(std::string("gfx: cannot wrap pixels: ") + SDL_GetError());
        return false;
    }
    // Made in memory, then written as any output file is: never through whatever someone
    // put at the path or beside it.
    std::vector<std::uint8_t> png;
    SDL_RWops* rw = OpenMemoryWriter(&png);
    // The final 1 makes SDL_image close the stream, which frees rw through its close callback;
    // freeing it here again would be a double free.
    const bool encoded = rw && IMG_SavePNG_RW(s, rw, 1) == 0;
    SDL_FreeSurface(s);
    if (!encoded) {
        DebugLog("gfx: cannot make the PNG of " + path.string() + ": " + SDL_GetError());
        return false;
    }
    std::string error;
    if (!WriteOutputFile(path, png, &error)) {
        DebugLog("gfx: cannot write " + path.string() + ": " + error);
        return false;
    }
    return true;
}

// When reading back fails the image is empty, so SavePng logs it and returns false.
bool SaveScreenshot(const Renderer& renderer, const std::filesystem::path& path) {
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
        // Copied row by row because a surface's pitch may exceed width * 4, while PixelImage rows
        // have no padding.
        std::memcpy(img.PixelAt(0, y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    std::size_t(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

}  // namespace engine
