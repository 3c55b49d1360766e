/*
 * Moves the main camera towards a target while keeping its view inside an optional area. GoalFor
 * works out the confined position, Start jumps straight to it, and LateUpdate covers part of the
 * remaining way each frame, after the Update calls have moved things. The camera's size is written
 * before the goal is computed, because the confinement depends on the view's half extents.
 */
#include "engine/gfx/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"

namespace engine {

void CameraConfiner::Register() {
    Registry::Instance()
        .Type<CameraConfiner>("CameraConfiner")
        .Field("bottom", &CameraConfiner::bottom)
        .Field("top", &CameraConfiner::top);
}

// Read from the child on each call, so moving the child moves the edge. The fixed value stands in
// when there is no such child; right works the same way.
float CameraConfiner::left() const {
    GameObject* c = gameObject().child(0);
    return c ? c->transform().position().x : -20.0f;
}

float CameraConfiner::right() const {
    GameObject* c = gameObject().child(1);
    return c ? c->transform().position().x : 20.0f;
}

void FollowCamera::Register() {
    Registry::Instance()
        .Type<FollowCamera>("FollowCamera")
        .Field("target", &FollowCamera::target)
        .Field("confiner", &FollowCamera::confiner)
        .Field("offset", &FollowCamera::offset)
        .Field("damping", &FollowCamera::damping)
        .Field("orthographicSize", &FollowCamera::orthographicSize);
}

Vec2 FollowCamera::Goal(const Camera& camera) const {
    return GoalFor(camera, camera.HalfExtents());
}

Vec2 FollowCamera::GoalFor(const Camera& camera, Vec2 h) const {
    // Without a target the goal is the camera's own position, with no offset, though it is still
    // confined below.
    Vec2 goal =
        target ? target->transform().position().xy() + offset : camera.transform().position().xy();
    // Looked up again only when the confiner object is changed.
    if (confiner != confinerSeen_) {
        confinerSeen_ = confiner;
        area_ = confiner ? confiner->GetComponent<CameraConfiner>() : nullptr;
    }
    const CameraConfiner* area = area_;
    if (!area) return goal;
    auto confine = [](float v, float lo, float hi, float half) {
        // A view wider than the area sits in its middle.
        if (hi - lo <= 2 * half) return (lo + hi) * 0.5f;
        // With an area from -20 to 20 and a half view of 8, the centre stays within -12 to 12, so
        // 15 becomes 12. The test above also guarantees the lower bound does not exceed the upper,
        // which std::clamp requires.
        return std::clamp(v, lo + half, hi - half);
    };
    return {confine(goal.x, area->left(), area->right(), h.x),
            confine(goal.y, area->bottom, area->top, h.y)};
}

void FollowCamera::SnapToTarget() {
    Camera* camera = Camera::Main(world());
    if (!camera) return;
    if (orthographicSize > 0) camera->orthographicSize = orthographicSize;
    Transform& t = camera->transform();
    // Only x and y follow the goal; the camera keeps its own z.
    t.SetPosition({Goal(*camera), t.position().z});
}

void FollowCamera::Start() {
    SnapToTarget();
}

void FollowCamera::LateUpdate() {
    // Returns before the size is written too, so whoever took over controls both position and
    // size.
    if (!driving_) return;
    Camera* camera = Camera::Main(world());
    if (!camera) return;
    if (orthographicSize > 0) camera->orthographicSize = orthographicSize;
    Transform& t = camera->transform();
    Vec2 current = t.position().xy();
    Vec2 goal = Goal(*camera);
    // Frame-rate independent easing on game time: a paused game holds the camera still.
    float dt = world().time().deltaTime;
    // The share of the gap closed this frame. With damping 0.35, game time of 0.35 seconds closes
    // 1 - e^-3, about 95 percent, whether it passes in one frame or in many. Damping of zero or
    // less goes all the way at once.
    float k = damping > 0 ? 1.0f - std::exp(-dt * 3.0f / damping) : 1.0f;
    Vec2 next = current + (goal - current) * k;
    t.SetPosition({next, t.position().z});
}

}  // namespace engine
