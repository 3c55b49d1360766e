#pragma once

namespace engine {

class Renderer;
class SpriteCache;
class World;

// Draws the world through the main camera: the sky, then every sprite, shape, particle
// burst and trail by sorting layer, order within the layer and hierarchy order. Without a
// main camera only the sky of the default colour is drawn. The UI is drawn after this.
void RenderWorld(World& world, Renderer& renderer, SpriteCache* sprites);

}  // namespace engine
