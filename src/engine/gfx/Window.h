#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/ScreenRect.h"

namespace engine {

struct WindowOptions {
    std::string title = "minigolf";
    // In window points; the drawable may have more pixels on high-density screens.
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool fullscreen = false;
    // Shrinks the window, keeping its shape, when it does not fit the usable desktop.
    bool fitToDisplay = true;
    bool hidden = false;
    // Skips the accelerated renderer.
    bool software = false;
};

// The game's one window and its renderer. Creating it starts SDL video; nothing else in the
// gfx layer needs SDL video, so a headless run simply never makes a Window. Event pumping is
// the input layer's job: it passes window events to HandleWindowEvent.
class Window {
  public:
    // Throws std::runtime_error when no window or renderer can be made (no display, ...).
    explicit Window(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Renderer& GetRenderer() { return *renderer_; }

    // The drawable in pixels: what the renderer draws into.
    PixelSize Size() const;
    // The window in points, the unit of SDL mouse and touch positions.
    PixelSize SizeInPoints() const;
    // Pixels per point on each axis (1 except on high-density screens).
    Vec2 PixelsPerPoint() const;

    void SetTitle(std::string_view title);
    // Sets the window icon from an image file; false when it cannot be read.
    bool SetIcon(const std::filesystem::path& image);

    // Desktop fullscreen (no mode change): the window covers its whole display, borderless,
    // and leaving it brings back the size and place it had before.
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    bool IsFullscreen() const;

    // Presents wait for the display's refresh; false when the renderer cannot switch.
    bool SetVSync(bool on);
    // The refresh rate of the display the window is on, in Hz; 0 when it is not known.
    int DisplayRefreshRate() const;

    // The SDL id of the window, to match events against.
    std::uint32_t Id() const;
    // Looks at one SDL_Event (passed as a pointer to it). Returns true when it changed the
    // size of this window's drawable, so layout can follow.
    bool HandleWindowEvent(const void* sdlEvent);

  private:
    struct Native;
    std::unique_ptr<Native> native_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine
