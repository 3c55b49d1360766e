#pragma once

#include <string>
#include <vector>

#include "engine/content/LoadContext.h"
#include "engine/core/World.h"

namespace app {

// The JSON report of a headless run: the active scene, frames run, the debug log and the
// registered fields of the single instance of each inspected behaviour type (or null).
engine::Json BuildReport(const engine::World& world, const std::vector<std::string>& inspect);

// The first component of that registered type on an active object, or null.
const engine::Component* FindByTypeName(const engine::World& world, const std::string& type);

}  // namespace app
