#pragma once
// Internal to the gfx layer.

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

namespace engine::detail {

// Triangles waiting to go to SDL as one call: all with the same texture (or none) and the same
// blending. A software GL pays mostly per call, not per triangle, so runs of quads and shapes
// are gathered here until a draw needs other state or the order must be kept.
struct DrawBatch {
    // Past this many points a batch is sent anyway, so one long run cannot grow it unbounded.
    static constexpr std::size_t kMaxVertices = 1 << 16;

    SDL_Texture* texture = nullptr;
    bool opaque = false;  // written without blending (see OpaqueWrites in Renderer.cpp)
    std::vector<SDL_Vertex> vertices;
    std::vector<std::uint32_t> indices;

    bool Empty() const { return indices.empty(); }
    bool Takes(SDL_Texture* t, bool o, std::size_t moreVertices) const {
        return Empty() ||
               (t == texture && o == opaque && vertices.size() + moreVertices <= kMaxVertices);
    }
    void Clear() {
        vertices.clear();
        indices.clear();
        texture = nullptr;
        opaque = false;
    }
};

}  // namespace engine::detail
