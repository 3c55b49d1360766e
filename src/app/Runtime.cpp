#include "app/Runtime.h"

#include <stdexcept>

#include "app/Recording.h"
#include "app/Registration.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/UITarget.h"
#include "game/frontend/IdiomaJuego.h"

namespace app {

std::string DefaultStartScene() {
    // The maker's name, the consent screen on a first run, then the main menu.
    return "Inicio";
}

namespace {

// The latest start from which the clock can still count a whole day and a run of a day: a
// later one would end every daily challenge the moment it starts.
constexpr engine::DateTime kLatestClockStart{9999, 12, 29, 23, 59, 59};

engine::DateTime ClockStart(const CommandLine& cl) {
    engine::DateTime start = *cl.clock;
    std::string asked = cl.clockMovedFrom;
    if (start > kLatestClockStart) {
        if (asked.empty()) asked = engine::FormatIsoDateTime(start);
        start = kLatestClockStart;
    }
    if (!asked.empty()) {
        engine::DebugLog("--clock " + asked +
                         " lies outside the years the clock can count in; it starts at " +
                         engine::FormatIsoDateTime(start));
    }
    return start;
}

}  // namespace

Runtime::Runtime(const CommandLine& cl) {
    RegisterEverything();
    std::string error;
    auto folder = engine::OpenDataFolder(cl.dataDir, &error);
    if (!folder) throw std::runtime_error("data folder: " + error);
    dataFolder_ = *folder;
    engine::Log::Instance().SetVerbose(cl.verbose);
    engine::Log::Instance().OpenFile(dataFolder_);
    RemoveStaleRecordingTemporaries(dataFolder_);

    world_ = std::make_unique<engine::World>();
    engine::World& w = *world_;
    w.random().Seed(cl.seed);
    w.screen() = {cl.screenWidth, cl.screenHeight};

    auto services = InstallServices(w, cl.headless, dataFolder_, cl.adScript);
    input_ = services.input;
    if (cl.record) input_->StartRecording();
    auto clock = w.services().Get<engine::LocalClock>();
    if (clock && cl.clock) clock->SetStart(ClockStart(cl));

    auto scenes = w.services().Get<engine::SceneFiles>();
    w.SetSceneLoader([scenes](engine::World& world, const std::string& name) {
        scenes->BuildScene(world, name);
    });
}

Runtime::~Runtime() {
    world_.reset();
    engine::Log::Instance().CloseFile();
}

void Runtime::Start(const std::string& scene) {
    game::AplicarIdiomaGuardado(*world_);
    world_->LoadSceneNow(scene);
}

void Runtime::StartInput(double realDt) {
    input_->BeginFrame();
    const double before = world_->time().realTime;
    // Whatever arrives before this frame's step belongs to it, at the time it ends: played
    // back, an event at that time lands in the same frame.
    input_->SetEventTime(before + realDt);
    if (!script_) return;
    script_->Feed(*input_, before, before + realDt,
                  [this](const std::string& target) -> std::optional<engine::Vec2> {
                      const auto found = engine::FindUITarget(*world_, target);
                      if (!found) return std::nullopt;
                      return found->centre;
                  });
}

void Runtime::Step(double realDt) {
    if (auto* clock = world_->services().Get<engine::LocalClock>()) clock->AdvanceRealTime(realDt);
    for (bool focused : input_->TakeFocusChanges())
        world_->NotifyFocus(focused);
    world_->Step(realDt);
}

void Runtime::EndFrame() {
    world_->EndFrame();
}

}  // namespace app
