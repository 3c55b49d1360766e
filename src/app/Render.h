#pragma once

#include "engine/core/World.h"
#include "engine/gfx/Renderer.h"

namespace app {

// Draws one picture of the world: the world through the main camera, then the UI.
void RenderFrame(engine::World& world, engine::Renderer& renderer);

}  // namespace app
