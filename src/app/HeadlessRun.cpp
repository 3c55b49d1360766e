#include "app/HeadlessRun.h"

#include <iostream>

#include "app/Recording.h"
#include "app/Report.h"
#include "app/Runtime.h"
#include "engine/core/Time.h"
#include "game/state/SaveFileNotice.h"

namespace app {

int RunHeadless(const CommandLine& cl) {
    Runtime runtime(cl);
    if (cl.input) runtime.SetInputScript(engine::InputScript::Load(*cl.input));
    runtime.Start(cl.scene.value_or(DefaultStartScene()));
    // Without --seconds a headless run has no natural end; one second shows it starts.
    const double seconds = cl.seconds.value_or(1.0);
    const auto frames =
        static_cast<std::int64_t>(std::llround(seconds / engine::Time::kHeadlessFrameStep));
    for (std::int64_t i = 0; i < frames; ++i)
        runtime.Frame(engine::Time::kHeadlessFrameStep);
    const bool recorded =
        !cl.record || SaveRunRecording(runtime.input(), runtime.dataFolder(), *cl.record);
    // A run that could not keep the player's progress says so at its end, whatever it did;
    // that weighs more than a recording lost.
    int status = recorded ? kExitOk : kExitNoRecording;
    if (!SaveFailures(runtime.world()).empty()) {
        std::cerr << "minigolf: " << game::SaveFileNotice::kText << " (see \"saveFailures\")\n";
        status = kExitNotSaved;
    }
    if (!cl.seconds) return status;
    ReportExtras extras;
    if (const engine::InputScript* script = runtime.inputScript())
        extras.missedTargets = &script->missedTargets();
    extras.objects = cl.dumpTree;
    std::cout << BuildReport(runtime.world(), cl.inspect, extras).dump(2) << '\n';
    return status;
}

}  // namespace app
