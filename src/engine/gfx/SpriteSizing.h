#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// Sprites are rasterised at a few sizes only, so that a sprite drawn at every size of a zoom
// or a squash animation does not fill the cache with near-copies.
namespace sprite_sizing {

inline constexpr int kMinBucket = 16;
// Past this the picture is drawn scaled up instead: a few huge textures would cost more
// memory than they are worth, and a bad size must not allocate gigabytes.
inline constexpr int kMaxBucket = 2048;

// The smallest size of the ladder 16 * 1.25^k rounded up to whole pixels (16, 20, 25, 32, 40,
// 49, 62, 77, 96, ...) that is at least `px`; clamped to [kMinBucket, kMaxBucket]. Non-finite
// or non-positive input gives kMinBucket.
int BucketFor(float px);

// The pixel size to rasterise a picture of natural size `natural` so that it looks sharp drawn
// at `drawSize` pixels: its longer side goes up to the bucket of the longer side needed, the
// other side keeps the aspect. Both at least 1.
struct RasterSize {
    int width = 0;
    int height = 0;
    int bucket = 0;
};
RasterSize RasterSizeFor(Vec2 natural, Vec2 drawSize);

// The natural size of an SVG document: its viewBox, else its width and height attributes.
std::optional<Vec2> ParseSvgSize(std::string_view svg);

// Sprite names are paths below the sprites folder ("ball", "ui/star"): letters, digits and
// "_-./" only, no empty, "." or ".." parts, not absolute.
bool IsValidSpriteName(std::string_view name);

}  // namespace sprite_sizing

}  // namespace engine
