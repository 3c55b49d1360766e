#include "app/Render.h"

namespace app {

void RenderFrame(engine::World& world, engine::Renderer& renderer) {
    (void)world;
    renderer.BeginFrame({0.56f, 0.83f, 1.0f, 1.0f});
}

}  // namespace app
