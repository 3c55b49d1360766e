#pragma once

#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/content/LoadContext.h"

namespace engine {

// Reads an animator controller in its content form (the shape is documented in Animator.h).
// Bad content throws ContentError naming the file and the place, via `ctx`.
std::shared_ptr<const AnimatorController> ReadAnimatorController(const Json& j, LoadContext& ctx);

// Reads content/animators/NAME.json under the content root of the world's SceneFiles
// (the default content root without one).
std::shared_ptr<const AnimatorController> LoadAnimatorControllerFile(const std::string& name,
                                                                     LoadContext& ctx);

}  // namespace engine
