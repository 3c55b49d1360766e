/*
 * Calls the static Register of seven component types in turn; for ParticleBurst and Trail that
 * adds named fields and methods to the Registry.
 */
#include "engine/gfx/GfxComponents.h"

#include "engine/gfx/Camera.h"
#include "engine/gfx/FollowCamera.h"
#include "engine/gfx/ParticleBurst.h"
#include "engine/gfx/SpriteRenderer.h"

namespace engine {

void RegisterGfxComponents() {
    Camera::Register();
    CameraConfiner::Register();
    FollowCamera::Register();
    SpriteRenderer::Register();
    ShapeRenderer::Register();
    ParticleBurst::Register();
    Trail::Register();
}

}  // namespace engine
