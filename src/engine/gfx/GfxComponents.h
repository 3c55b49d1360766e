#pragma once

namespace engine {

// Registers the cameras, sprite and shape renderers, particles and trails with the content
// registry.
void RegisterGfxComponents();

}  // namespace engine
