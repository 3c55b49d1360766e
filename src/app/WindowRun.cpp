#include "app/WindowRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "app/FramePacer.h"
#include "app/IdleThrottle.h"
#include "app/Recording.h"
#include "app/WindowSession.h"
#include "engine/content/SceneFiles.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace app {

namespace {

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SleepUntilSeconds(double t) {
    using namespace std::chrono;
    std::this_thread::sleep_until(
        steady_clock::time_point(duration_cast<steady_clock::duration>(duration<double>(t))));
}

}  // namespace

int RunWindow(const CommandLine& cl) {
    engine::WindowOptions options;
    options.title = "Mini Golf";
    options.width = cl.screenWidth;
    options.height = cl.screenHeight;
    options.fullscreen = cl.fullscreen;
    WindowSession session(cl, options);
    engine::Window& window = session.window();
    engine::World& world = session.world();

    FramePacer pacer(SteadySeconds, SleepUntilSeconds);
    IdleThrottle idle;
    idle.Touched(SteadySeconds());
    bool vsyncOn = false;
    // What the first picture does not need waits until it is up: the icon (an SVG drawn at
    // 256 px), SDL's game controller layer and the making of sounds (the music asked for by
    // the first scene is read or made then, and the mixer starts with it a frame or two
    // later, instead of reading, starting the device's mixer and uploading in the first
    // frame). A run of one frame never makes them.
    bool started = false;
    double last = SteadySeconds();
    while (true) {
        const double frameStart = SteadySeconds();
        const double dt = std::min(frameStart - last, double(engine::Time::kMaxFrameStep));
        last = frameStart;
        const WindowSession::FrameResult frame = session.Frame(dt);
        if (frame.touched) idle.Touched(frameStart);
        // Nothing follows the last frame, so it waits for no deadline.
        if (!frame.running) break;
        if (!started) {
            started = true;
            window.SetIcon(engine::DefaultContentRoot() / "assets" / "sprites" / "icon.svg");
            session.FinishStart(/*makeSoundsOnWorker=*/true);
        }

        const int target = idle.Target(world.time().targetFrameRate, world.time().timeScale == 0.0f,
                                       SteadySeconds());
        pacer.SetDisplayRate(window.DisplayRefreshRate());
        const bool wantVSync = pacer.WantsVSync(target);
        if (wantVSync != vsyncOn) vsyncOn = window.SetVSync(wantVSync) ? wantVSync : false;
        pacer.EndFrame(target, vsyncOn);
    }
    Runtime& runtime = session.runtime();
    const bool recorded =
        !cl.record || SaveRunRecording(runtime.input(), runtime.dataFolder(), *cl.record);
    if (pacer.frames() > 1 && pacer.seconds() > 0.0) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "window: %lld frames in %.2f s, one every %.3f ms on average, %.3f ms "
                      "of it the frame's own work%s",
                      static_cast<long long>(pacer.frames()), pacer.seconds(),
                      1000.0 * pacer.seconds() / static_cast<double>(pacer.frames() - 1),
                      1000.0 * pacer.busySeconds() / static_cast<double>(pacer.frames() - 1),
                      vsyncOn ? " (vsync)" : "");
        engine::DebugLog(line);
    }
    if (const auto& problem = session.screenshotProblem()) {
        std::cerr << "minigolf: the screenshot " << cl.screenshot->string()
                  << " could not be written (" << *problem << ")\n";
        return kExitNoScreenshot;
    }
    return recorded ? kExitOk : kExitNoRecording;
}

}  // namespace app
