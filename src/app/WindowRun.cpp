#include "app/WindowRun.h"

#include <SDL.h>

#include <algorithm>

#include "app/Render.h"
#include "app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/gfx/Screenshot.h"
#include "engine/gfx/SpriteCache.h"
#include "engine/gfx/TextRenderer.h"
#include "engine/gfx/Window.h"
#include "engine/input/SdlInput.h"

namespace app {

namespace {

// Handles the desktop keys; returns true when the event is consumed here.
bool HandleDesktopKeys(const SDL_Event& e, engine::Window& window) {
    if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
    const SDL_Keycode key = e.key.keysym.sym;
    const bool altEnter =
        (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
    if (key == SDLK_F11 || altEnter) {
        window.ToggleFullscreen();
        return true;
    }
    return false;
}

}  // namespace

int RunWindow(const CommandLine& cl) {
    engine::WindowOptions options;
    options.title = "Mini Golf";
    options.width = cl.screenWidth;
    options.height = cl.screenHeight;
    options.fullscreen = cl.fullscreen;
    engine::Window window(options);
    window.SetIcon(engine::DefaultContentRoot() / "assets" / "sprites" / "icon.svg");

    Runtime runtime(cl);
    if (cl.input) runtime.SetInputScript(engine::InputScript::Load(*cl.input));
    engine::World& world = runtime.world();
    // Pictures and texts hold textures of the window's renderer; the runtime, and with it
    // these caches, ends before the window does.
    world.services().Set(std::make_shared<engine::SpriteCache>(
        window.GetRenderer(), engine::DefaultContentRoot() / "assets" / "sprites"));
    world.services().Set(std::make_shared<engine::TextRenderer>(window.GetRenderer()));
    auto syncScreen = [&] {
        auto size = window.Size();
        world.screen() = {size.width, size.height};
    };
    syncScreen();
    runtime.Start(cl.scene.value_or(DefaultStartScene()));

    engine::SdlInput sdlInput;
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    bool running = true;
    while (running) {
        Uint64 frameStart = SDL_GetPerformanceCounter();
        double dt = std::min(static_cast<double>(frameStart - last) / frequency,
                             static_cast<double>(engine::Time::kMaxFrameStep));
        last = frameStart;

        runtime.StartInput(dt);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) running = false;
            if (window.HandleWindowEvent(&e)) syncScreen();
            if (e.type == SDL_WINDOWEVENT) {
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.NotifyFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.NotifyFocus(false);
            }
            if (HandleDesktopKeys(e, window)) continue;
            auto size = window.Size();
            sdlInput.Handle(runtime.input(), e, window.PixelsPerPoint(), size.width, size.height);
        }
        const bool lastFrame = cl.seconds && world.time().realTime + dt >= *cl.seconds;
        runtime.Step(dt);
        RenderFrame(world, window.GetRenderer());
        if (lastFrame && cl.screenshot &&
            !engine::SaveScreenshot(window.GetRenderer(), *cl.screenshot)) {
            engine::DebugLog("Screenshot could not be written");
        }
        window.GetRenderer().EndFrame();
        runtime.EndFrame();
        if (lastFrame) running = false;

        // Hold the target frame rate; vsync is off so that this is the one pacing.
        const int target = world.time().targetFrameRate;
        if (target > 0) {
            double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
            double budget = 1.0 / target;
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
    }
    return 0;
}

}  // namespace app
