#pragma once

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/Math.h"
#include "engine/gfx/PixelImage.h"

namespace engine::test {

// Each channel within `tolerance` (0..1).
inline bool ColorsClose(Color a, Color b, float tolerance = 2.5f / 255.0f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

// Pixels of `a` and `b` that differ by more than `tolerance`, leaving out those on an edge of
// `b` (a neighbour of another colour), where two ways of sampling may round differently.
inline int InteriorPixelsApart(const PixelImage& a, const PixelImage& b,
                               float tolerance = 2.5f / 255.0f) {
    int apart = 0;
    for (int y = 1; y + 1 < b.height; ++y) {
        for (int x = 1; x + 1 < b.width; ++x) {
            if (ColorsClose(a.At(x, y), b.At(x, y), tolerance)) continue;
            bool edge = false;
            for (int dy = -1; dy <= 1 && !edge; ++dy) {
                for (int dx = -1; dx <= 1 && !edge; ++dx)
                    edge = !ColorsClose(b.At(x + dx, y + dy), b.At(x, y), 24.0f / 255.0f);
            }
            if (!edge) ++apart;
        }
    }
    return apart;
}

// The small pictures kept for the drawing tests.
inline std::filesystem::path GfxFixtures() {
    return std::filesystem::path(MINIGOLF_SOURCE_ROOT) / "tests" / "engine" / "gfx" / "fixtures";
}

}  // namespace engine::test
