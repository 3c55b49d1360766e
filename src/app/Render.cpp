/*
 * Starts the frame on light blue, then draws the world before the UI so that the UI lies on top.
 */
#include "app/Render.h"

#include "engine/gfx/SpriteCache.h"
#include "engine/gfx/WorldRenderer.h"
#include "engine/ui/UIRender.h"

namespace app {

void RenderFrame(engine::World& world, engine::Renderer& renderer) {
    renderer.BeginFrame({0.56f, 0.83f, 1.0f, 1.0f});
    engine::RenderWorld(world, renderer, world.services().Get<engine::SpriteCache>());
    engine::RenderUI(world, renderer);
}

}  // namespace app
