#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Pixels in memory, 8-bit RGBA, rows top to bottom without padding.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    PixelImage() = default;
    PixelImage(int w, int h) : width(w), height(h), rgba(std::size_t(w) * std::size_t(h) * 4, 0) {}

    bool Empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* PixelAt(int x, int y) { return &rgba[(std::size_t(y) * width + x) * 4]; }
    const std::uint8_t* PixelAt(int x, int y) const {
        return &rgba[(std::size_t(y) * width + x) * 4];
    }
    // The colour at (x, y) in 0..1 components; transparent black outside the image.
    Color At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
        const std::uint8_t* p = PixelAt(x, y);
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
};

}  // namespace engine
