#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/Runtime.h"
#include "engine/gfx/Window.h"
#include "engine/input/SdlGamepads.h"
#include "engine/input/SdlInput.h"

namespace app {

// The game in a window, a frame at a time: the events of the window, the keyboard, the
// pointer and the pads fed to the world, a step, a picture. Who calls the frames and when
// is the platform's: the desktop loop paces them itself, the browser calls one per animation
// frame.
class WindowSession {
  public:
    // Opens the window and starts the first scene; throws engine::ContentError on bad
    // content and std::runtime_error when no window can be made. `platformServices`, when
    // given, puts the platform's own services in place before the first scene starts.
    WindowSession(const CommandLine& commandLine, const engine::WindowOptions& options,
                  const std::function<void(engine::World&)>& platformServices = {});
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    struct FrameResult {
        bool running = true;   // false once the window was closed or --seconds are over
        bool touched = false;  // an event of the player's (or the window's) came this frame
    };
    // One frame that advances the game by `dt` seconds.
    FrameResult Frame(double dt);
    // What the first picture does not need (the controller layer, sounds made on a worker
    // unless `makeSoundsOnWorker` is false); called once, after the first frame.
    void FinishStart(bool makeSoundsOnWorker);

    engine::Window& window() { return window_; }
    Runtime& runtime() { return runtime_; }
    engine::World& world() { return runtime_.world(); }
    // Set when the last frame's --screenshot could not be written: why.
    const std::optional<std::string>& screenshotProblem() const { return screenshotProblem_; }

  private:
    void SyncScreen();
    bool HandleDesktopKeys(const void* sdlEvent);
    void FollowFocus(std::uint8_t windowEvent);

    const CommandLine& commandLine_;
    engine::Window window_;
    Runtime runtime_;
    engine::SdlInput sdlInput_;
    std::optional<engine::SdlGamepads> gamepads_;
    std::optional<std::string> screenshotProblem_;
    bool hasFocus_ = true;
    bool shown_ = true;
    bool attended_ = true;
};

}  // namespace app
