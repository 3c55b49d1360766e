/*
 * Picks the world's main camera and converts between screen pixels and world units. Both point
 * conversions use the camera's position as the centre and PixelsPerUnit as a single scale for both
 * axes, so each undoes the other. Main keeps its answer per thread and searches again when the
 * world or its find generation differs.
 */
#include "engine/gfx/Camera.h"

#include <cstdint>

#include "engine/content/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void Camera::Register() {
    Registry::Instance()
        .Type<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("backgroundColorBottom", &Camera::backgroundColorBottom);
}

Camera* Camera::Main(const World& world) {
    // Asked several times a frame (follow camera, renderer, taps): the answer is kept until a
    // camera comes or goes, or a tag or an enabled flag changes anywhere in the world.
    struct Cached {
        // World serials start at 1, so 0 matches none and the first call searches.
        std::uint64_t world = 0;
        std::uint64_t generation = 0;
        Camera* camera = nullptr;
    };
    thread_local Cached cached;
    const std::uint64_t generation = world.FindGeneration<Camera>();
    // The serial is compared too, since two worlds can reach the same generation. A null answer is
    // kept like any other.
    if (cached.world == world.serial() && cached.generation == generation) return cached.camera;
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    for (Camera* c : world.FindObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        if (c->gameObject().CompareTag("MainCamera")) {
            tagged = c;
            break;
        }
        // Only a fallback: the search goes on, as a tagged camera further along wins.
        if (!first) first = c;
    }
    cached = {world.serial(), generation, tagged ? tagged : first};
    return cached.camera;
}

float Camera::aspect() const {
    return world().screen().aspect();
}

Vec2 Camera::HalfExtents() const {
    return {orthographicSize * aspect(), orthographicSize};
}

float Camera::PixelsPerUnit() const {
    // A height of 1080 and a size of 5 give 108 pixels per unit. The 1 for a size of zero or less
    // keeps ScreenToWorldPoint from dividing by zero.
    return orthographicSize > 0 ? world().screen().height / (2.0f * orthographicSize) : 1.0f;
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    const Screen& s = world().screen();
    Vec2 centre = transform().position().xy();
    float ppu = PixelsPerUnit();
    // The subtraction is turned round for y because screen y grows downwards. On 1920x1080 at 108
    // pixels per unit with the camera at the origin, pixel (1500, 0) becomes (5, 5).
    return {centre.x + (screen.x - s.width * 0.5f) / ppu,
            centre.y + (s.height * 0.5f - screen.y) / ppu};
}

Vec2 Camera::WorldToScreenPoint(Vec2 p) const {
    const Screen& s = world().screen();
    Vec2 centre = transform().position().xy();
    float ppu = PixelsPerUnit();
    return {s.width * 0.5f + (p.x - centre.x) * ppu, s.height * 0.5f - (p.y - centre.y) * ppu};
}

bool Camera::Sees(Vec2 min, Vec2 max) const {
    Vec2 c = transform().position().xy();
    Vec2 h = HalfExtents();
    // Rectangles that merely touch the edge of the view count as seen.
    return max.x >= c.x - h.x && min.x <= c.x + h.x && max.y >= c.y - h.y && min.y <= c.y + h.y;
}

}  // namespace engine
