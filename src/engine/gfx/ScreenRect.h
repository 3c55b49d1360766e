#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle in screen pixels, origin top-left, y down.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    constexpr ScreenRect() = default;
    constexpr ScreenRect(float x_, float y_, float w_, float h_) : x(x_), y(y_), w(w_), h(h_) {}

    constexpr float Right() const { return x + w; }
    constexpr float Bottom() const { return y + h; }
    constexpr Vec2 Position() const { return {x, y}; }
    constexpr Vec2 Size() const { return {w, h}; }
    constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool Empty() const { return !(w > 0.0f && h > 0.0f); }
    // Half-open: the right and bottom edges are outside.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h;
    }
    constexpr bool operator==(const ScreenRect&) const = default;

    static constexpr ScreenRect FromCenter(Vec2 c, Vec2 size) {
        return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
    }
    // The overlap of two rectangles; empty (w or h zero) when they do not overlap.
    static constexpr ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
        float l = std::max(a.x, b.x);
        float t = std::max(a.y, b.y);
        float r = std::min(a.Right(), b.Right());
        float btm = std::min(a.Bottom(), b.Bottom());
        return {l, t, std::max(0.0f, r - l), std::max(0.0f, btm - t)};
    }
    // The smallest rectangle holding both.
    static constexpr ScreenRect Union(const ScreenRect& a, const ScreenRect& b) {
        const float l = std::min(a.x, b.x);
        const float t = std::min(a.y, b.y);
        return {l, t, std::max(a.Right(), b.Right()) - l, std::max(a.Bottom(), b.Bottom()) - t};
    }
};

// A size in whole pixels (window drawables, textures).
struct PixelSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

}  // namespace engine
