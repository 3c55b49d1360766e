#include "app/WindowSession.h"

#include <SDL.h>

#include <memory>

#include "app/Render.h"
#include "engine/audio/SoundBank.h"
#include "engine/content/SceneFiles.h"
#include "engine/core/Log.h"
#include "engine/gfx/Screenshot.h"
#include "engine/gfx/SpriteCache.h"
#include "engine/gfx/TextRenderer.h"
#include "game/frontend/widgets/ShowFps.h"

namespace app {

WindowSession::WindowSession(const CommandLine& cl, const engine::WindowOptions& options,
                             const std::function<void(engine::World&)>& platformServices)
    : commandLine_(cl), window_(options), runtime_(cl) {
    if (platformServices) platformServices(world());
    if (cl.input) runtime_.SetInputScript(engine::InputScript::Load(*cl.input));
    engine::World& w = world();
    // Pictures and texts hold textures of the window's renderer; the runtime, and with it
    // these caches, ends before the window does.
    w.services().Set(std::make_shared<engine::SpriteCache>(
        window_.GetRenderer(), engine::DefaultContentRoot() / "assets" / "sprites"));
    auto texts = std::make_shared<engine::TextRenderer>(window_.GetRenderer());
    w.services().Set(texts);
    w.services().Set<engine::TextMeasure>(texts);
    SyncScreen();
    runtime_.Start(cl.scene.value_or(DefaultStartScene()));
}

WindowSession::~WindowSession() = default;

// Layout, the hit query and the camera fit all read the world's screen: it follows the
// drawable through every resize and fullscreen switch.
void WindowSession::SyncScreen() {
    const auto size = window_.Size();
    if (size.width <= 0 || size.height <= 0) return;  // minimised
    engine::World& w = world();
    if (w.screen().width == size.width && w.screen().height == size.height) return;
    w.screen() = {size.width, size.height};
    engine::DebugLog("gfx: screen " + std::to_string(size.width) + "x" +
                     std::to_string(size.height));
}

// The desktop keys; true when the event is consumed here.
bool WindowSession::HandleDesktopKeys(const void* sdlEvent) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
    const SDL_Keycode key = e.key.keysym.sym;
    const bool altEnter =
        (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
    if (key == SDLK_F11 || altEnter) {
        window_.ToggleFullscreen();
        return true;
    }
    if (key == SDLK_F3) {
        // A key press, not a frame: looking the counter up here costs nothing per frame.
        if (auto* counter = world().FindObjectOfType<game::ShowFps>()) counter->VisibleInvisible();
        return true;
    }
    return false;
}

// The game has the player's attention while its window has the focus and is shown: a
// browser tab that is hidden, or a phone that locks, keeps the focus but is not seen.
void WindowSession::FollowFocus(std::uint8_t windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            hasFocus_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            hasFocus_ = false;
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            shown_ = false;
            break;
        case SDL_WINDOWEVENT_SHOWN:
            shown_ = true;
            break;
        default:
            break;
    }
}

WindowSession::FrameResult WindowSession::Frame(double dt) {
    FrameResult result;
    engine::World& w = world();
    runtime_.StartInput(dt);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        result.touched = true;
        if (e.type == SDL_QUIT) result.running = false;
        if (window_.HandleWindowEvent(&e)) SyncScreen();
        if (e.type == SDL_WINDOWEVENT) FollowFocus(e.window.event);
        if (HandleDesktopKeys(&e)) continue;
        if (gamepads_ && gamepads_->Handle(runtime_.input(), e)) continue;
        const auto size = window_.Size();
        sdlInput_.Handle(runtime_.input(), e, window_.PixelsPerPoint(), size.width, size.height);
    }
    // Only where the frame's events leave it: a window mapped at the start is hidden and
    // shown again within one frame, which is no absence of the player's.
    if (const bool attended = hasFocus_ && shown_; attended != attended_) {
        attended_ = attended;
        runtime_.input().ChangeFocus(attended);
    }
    // A fullscreen switch may land without a size event on some desktops.
    SyncScreen();
    const bool lastFrame = commandLine_.seconds && w.time().realTime + dt >= *commandLine_.seconds;
    runtime_.Step(dt);
    RenderFrame(w, window_.GetRenderer());
    if (lastFrame && commandLine_.screenshot &&
        !engine::SaveScreenshot(window_.GetRenderer(), *commandLine_.screenshot)) {
        // The picture's own log line says why; it goes to the caller too.
        const auto& lines = engine::Log::Instance().Lines();
        screenshotProblem_ = lines.empty() ? "unknown" : lines.back();
        engine::DebugLog("Screenshot could not be written");
    }
    window_.GetRenderer().EndFrame();
    runtime_.EndFrame();
    if (lastFrame) result.running = false;
    return result;
}

void WindowSession::FinishStart(bool makeSoundsOnWorker) {
    if (gamepads_) return;
    // SDL's game controller layer announces the pads already plugged in when it starts.
    gamepads_.emplace();
    if (!makeSoundsOnWorker) return;
    if (auto* bank = world().services().Get<engine::SoundBank>()) bank->StartWorker();
}

}  // namespace app
