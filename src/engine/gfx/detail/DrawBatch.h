#pragma once
// Internal to the gfx layer.

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/gfx/ScreenRect.h"

namespace engine::detail {

// Triangles of one texture (or none) and one blending, sent to SDL as one call.
struct DrawRun {
    SDL_Texture* texture = nullptr;
    bool opaque = false;  // written without blending (see OpaqueWrites in Renderer.cpp)
    ScreenRect bounds;    // of every point in it
    std::vector<SDL_Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Draws waiting to go to SDL, as runs in the order they are to be sent. A software GL pays
// mostly per call, not per triangle. A draw joins the latest run of its kind unless it
// overlaps something in a run after that one, where order shows; so a list of rows with a
// label on each still sends all its rows as one call and the labels after them.
struct DrawBatch {
    // A run past this many points is left for a new one, so one long run cannot grow unbounded.
    static constexpr std::size_t kMaxVertices = 1 << 16;
    // Past this many runs the oldest is sent.
    static constexpr std::size_t kMaxRuns = 16;

    std::vector<DrawRun> runs;  // the first `count` are in use; the rest keep their storage
    std::size_t count = 0;

    bool Empty() const { return count == 0; }
    bool Full() const { return count == kMaxRuns; }
    bool Uses(SDL_Texture* texture) const {
        for (std::size_t i = 0; i < count; ++i)
            if (runs[i].texture == texture) return true;
        return false;
    }

    static bool Overlap(const ScreenRect& a, const ScreenRect& b) {
        // Touching counts: then the order is kept without reasoning about pixel centres.
        return a.x <= b.Right() && b.x <= a.Right() && a.y <= b.Bottom() && b.y <= a.Bottom();
    }

    // The run a draw of `bounds` can join without changing what any pixel shows; null when
    // it needs a run of its own.
    DrawRun* Joinable(SDL_Texture* texture, bool opaque, const ScreenRect& bounds,
                      std::size_t moreVertices) {
        for (std::size_t i = count; i-- > 0;) {
            DrawRun& run = runs[i];
            if (run.texture == texture && run.opaque == opaque &&
                run.vertices.size() + moreVertices <= kMaxVertices) {
                return &run;
            }
            if (Overlap(run.bounds, bounds)) return nullptr;
        }
        return nullptr;
    }

    DrawRun& Open(SDL_Texture* texture, bool opaque, const ScreenRect& bounds) {
        if (count == runs.size()) runs.emplace_back();
        DrawRun& run = runs[count++];
        run.texture = texture;
        run.opaque = opaque;
        run.bounds = bounds;
        run.vertices.clear();
        run.indices.clear();
        return run;
    }

    // Forgets the oldest run (once it is sent), keeping its storage for later.
    void DropOldest() {
        if (count == 0) return;
        std::rotate(runs.begin(), runs.begin() + 1, runs.begin() + std::ptrdiff_t(count));
        --count;
    }
};

}  // namespace engine::detail
