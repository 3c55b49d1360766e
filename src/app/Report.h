#pragma once

#include <string>
#include <vector>

#include "engine/content/LoadContext.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"

namespace app {

// What a run adds to the report beyond the scene, the log and the inspected types.
struct ReportExtras {
    // The scripted targets that were not there ("missedTargets"); null without a script.
    const std::vector<engine::InputScript::Miss>* missedTargets = nullptr;
    // Every active object with its path, tag and screen rect ("objects").
    bool objects = false;
};

// The JSON report of a headless run: the active scene, frames run, the debug log, the
// registered fields of the single instance of each inspected behaviour type (or null), the
// failed saves ("saveFailures", only when a save failed) and the notice of a save that could
// not be read ("damagedSave": {"notice", "keptAs"}, only then).
engine::Json BuildReport(const engine::World& world, const std::vector<std::string>& inspect,
                         const ReportExtras& extras = {});

// The saves that failed this run, one per cause: [{"notice", "cause", "error"}], the notice
// being the text the player was shown ("Progress could not be saved"); empty when none did.
engine::Json SaveFailures(const engine::World& world);

// Every active object in hierarchy order: {"path", "tag"} and, for UI elements and for world
// objects that draw or collide, "screenRect": [x, y, w, h] in screen pixels, origin top-left,
// the axis-aligned box around it as the world stands (UI as laid out for the screen, world
// objects through the main camera).
engine::Json ObjectTree(const engine::World& world);

// The first component of that registered type on an active object, or null.
const engine::Component* FindByTypeName(const engine::World& world, const std::string& type);

}  // namespace app
