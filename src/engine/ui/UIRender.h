#pragma once

namespace engine {

class Renderer;
class SpriteCache;
class TextRenderer;
class World;

// Draws every canvas over what the renderer holds already (call it after drawing the world),
// canvases by sort order, each in hierarchy order: parents under their children, earlier
// siblings under later ones, components of one object in their order. Each image and text
// is drawn with its colour's alpha times the alpha of every CanvasGroup above it.
//
// Sprites and texts come from the SpriteCache and TextRenderer services of the world
// (world.services().Set(std::shared_ptr<SpriteCache>), ...); without them, images with a
// sprite and texts are skipped while plain rectangles still draw.
void RenderUI(World& world, Renderer& renderer);
void RenderUI(World& world, Renderer& renderer, SpriteCache* sprites, TextRenderer* texts);

}  // namespace engine
