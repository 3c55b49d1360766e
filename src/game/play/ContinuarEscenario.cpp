/*
 * Runs once at start, comparing the world-space box of each shape in the scene with the camera
 * confiner on the same object, and flags shapes that come up to its left, right or bottom side.
 */
#include "game/play/ContinuarEscenario.h"

#include <algorithm>

#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "engine/gfx/FollowCamera.h"
#include "engine/gfx/SpriteRenderer.h"

namespace game {

void ContinuarEscenario::Register() {
    engine::Registry::Instance().Type<ContinuarEscenario>("ContinuarEscenario");
}

void ContinuarEscenario::Start() {
    const auto* confiner = gameObject().GetComponent<engine::CameraConfiner>();
    if (!confiner) return;
    const float izquierda = confiner->left();
    const float derecha = confiner->right();
    const float abajo = confiner->bottom;
    for (engine::ShapeRenderer* forma : world().FindObjectsOfType<engine::ShapeRenderer>()) {
        if (forma->kind == "circle" || forma->points.empty()) continue;
        const engine::Affine2 m = forma->transform().LocalToWorld();
        // The box starts from the first point, so shapes without points must be skipped above.
        engine::Vec2 lo = m.Apply(forma->points[0]), hi = lo;
        for (engine::Vec2 p : forma->points) {
            const engine::Vec2 w = m.Apply(p);
            lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
            hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
        }
        // A flag already set stays set. With the left side at -10, a lowest x of -9.96 counts as
        // reaching it and -9.9 does not.
        forma->reachLeft = forma->reachLeft || lo.x <= izquierda + kCerca;
        forma->reachRight = forma->reachRight || hi.x >= derecha - kCerca;
        forma->reachDown = forma->reachDown || lo.y <= abajo + kCerca;
    }
}

}  // namespace game
