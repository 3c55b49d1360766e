#include "app/WindowRun.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "app/FramePacer.h"
#include "app/IdleThrottle.h"
#include "app/Recording.h"
#include "app/Render.h"
#include "app/Runtime.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/gfx/Screenshot.h"
#include "engine/gfx/SpriteCache.h"
#include "engine/gfx/TextRenderer.h"
#include "engine/gfx/Window.h"
#include "engine/input/SdlGamepads.h"
#include "engine/input/SdlInput.h"
#include "game/frontend/widgets/ShowFps.h"

namespace app {

namespace {

// Handles the desktop keys; returns true when the event is consumed here.
bool HandleDesktopKeys(const SDL_Event& e, engine::Window& window, engine::World& world) {
    if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
    const SDL_Keycode key = e.key.keysym.sym;
    const bool altEnter =
        (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
    if (key == SDLK_F11 || altEnter) {
        window.ToggleFullscreen();
        return true;
    }
    if (key == SDLK_F3) {
        // A key press, not a frame: looking the counter up here costs nothing per frame.
        if (auto* counter = world.FindObjectOfType<game::ShowFps>()) counter->VisibleInvisible();
        return true;
    }
    return false;
}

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
    engine::Window window(options);

    Runtime runtime(cl);
    if (cl.input) runtime.SetInputScript(engine::InputScript::Load(*cl.input));
    engine::World& world = runtime.world();
    // Pictures and texts hold textures of the window's renderer; the runtime, and with it
    // these caches, ends before the window does.
    world.services().Set(std::make_shared<engine::SpriteCache>(
        window.GetRenderer(), engine::DefaultContentRoot() / "assets" / "sprites"));
    world.services().Set(std::make_shared<engine::TextRenderer>(window.GetRenderer()));
    // Layout, the hit query and the camera fit all read the world's screen: it follows the
    // drawable through every resize and fullscreen switch.
    auto syncScreen = [&] {
        auto size = window.Size();
        if (size.width <= 0 || size.height <= 0) return;  // minimised
        if (world.screen().width == size.width && world.screen().height == size.height) return;
        world.screen() = {size.width, size.height};
        engine::DebugLog("gfx: screen " + std::to_string(size.width) + "x" +
                         std::to_string(size.height));
    };
    syncScreen();
    runtime.Start(cl.scene.value_or(DefaultStartScene()));

    FramePacer pacer(SteadySeconds, SleepUntilSeconds);
    IdleThrottle idle;
    idle.Touched(SteadySeconds());
    bool vsyncOn = false;
    engine::SdlInput sdlInput;
    // What the first picture does not need waits until it is up: the icon (an SVG drawn at
    // 256 px), SDL's game controller layer, which announces the pads already plugged in when
    // it starts, and the making of sounds (the music asked for by the first scene is read or
    // made then, and the mixer starts with it a frame or two later, instead of reading,
    // starting the device's mixer and uploading in the first frame). A run of one frame
    // never makes them.
    std::optional<engine::SdlGamepads> gamepads;
    double last = SteadySeconds();
    bool running = true;
    std::optional<std::string> screenshotProblem;
    while (running) {
        const double frameStart = SteadySeconds();
        const double dt = std::min(frameStart - last, double(engine::Time::kMaxFrameStep));
        last = frameStart;

        runtime.StartInput(dt);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            idle.Touched(frameStart);
            if (e.type == SDL_QUIT) running = false;
            if (window.HandleWindowEvent(&e)) syncScreen();
            if (e.type == SDL_WINDOWEVENT) {
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    runtime.input().ChangeFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    runtime.input().ChangeFocus(false);
            }
            if (HandleDesktopKeys(e, window, world)) continue;
            if (gamepads && gamepads->Handle(runtime.input(), e)) continue;
            auto size = window.Size();
            sdlInput.Handle(runtime.input(), e, window.PixelsPerPoint(), size.width, size.height);
        }
        // A fullscreen switch may land without a size event on some desktops.
        syncScreen();
        const bool lastFrame = cl.seconds && world.time().realTime + dt >= *cl.seconds;
        runtime.Step(dt);
        RenderFrame(world, window.GetRenderer());
        if (lastFrame && cl.screenshot &&
            !engine::SaveScreenshot(window.GetRenderer(), *cl.screenshot)) {
            // The picture's own log line says why; it goes to the caller too.
            const auto& lines = engine::Log::Instance().Lines();
            screenshotProblem = lines.empty() ? "unknown" : lines.back();
            engine::DebugLog("Screenshot could not be written");
        }
        window.GetRenderer().EndFrame();
        runtime.EndFrame();
        // Nothing follows the last frame, so it waits for no deadline.
        if (lastFrame) break;
        if (!gamepads) {
            window.SetIcon(engine::DefaultContentRoot() / "assets" / "sprites" / "icon.svg");
            gamepads.emplace();
            if (auto* bank = world.services().Get<engine::SoundBank>()) bank->StartWorker();
        }

        const int target = idle.Target(world.time().targetFrameRate, world.time().timeScale == 0.0f,
                                       SteadySeconds());
        pacer.SetDisplayRate(window.DisplayRefreshRate());
        const bool wantVSync = pacer.WantsVSync(target);
        if (wantVSync != vsyncOn) vsyncOn = window.SetVSync(wantVSync) ? wantVSync : false;
        pacer.EndFrame(target, vsyncOn);
    }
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
    if (screenshotProblem) {
        std::cerr << "minigolf: the screenshot " << cl.screenshot->string()
                  << " could not be written (" << *screenshotProblem << ")\n";
        return kExitNoScreenshot;
    }
    return recorded ? kExitOk : kExitNoRecording;
}

}  // namespace app
