#pragma once

namespace engine {

// Registers the Animator component type and its fields with the content registry.
void RegisterAnimComponents();

}  // namespace engine
