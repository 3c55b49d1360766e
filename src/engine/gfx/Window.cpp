#include "engine/gfx/Window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/gfx/FrameHeap.h"
#include "engine/gfx/detail/Device.h"

namespace engine {

struct Window::Native {
    SDL_Window* window = nullptr;
    bool videoStarted = false;
    PixelSize lastSize;
    SDL_Rect windowed{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960};

    ~Native() {
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

// Fits (w, h) into the usable desktop area, keeping its shape.
void FitToDisplay(int& w, int& h) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    // Leave room for the title bar and borders.
    float room = std::min(float(usable.w) / float(w), float(usable.h) * 0.94f / float(h));
    if (room >= 1.0f) return;
    w = std::max(1, int(float(w) * room));
    h = std::max(1, int(float(h) * room));
}

}  // namespace

Window::Window(const WindowOptions& options) : native_(std::make_unique<Native>()) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    }
    native_->videoStarted = true;

    int w = std::max(1, options.width), h = std::max(1, options.height);
    if (options.fitToDisplay) FitToDisplay(w, h);
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // Fullscreen comes after the window exists (below), by the same path as F11: created
    // fullscreen, the drawable kept the windowed size on a desktop without window manager.
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    native_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!native_->window) {
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    }
    // A phone-shaped window squashed to nothing is no use; keep it at a readable minimum.
    SDL_SetWindowMinimumSize(native_->window, 180, 320);
    if (options.fullscreen) SetFullscreen(true);

    KeepFrameHeap();
    // Created without vsync: the game loop switches it on where the display gives it.
    SDL_Renderer* r = nullptr;
    if (!options.software) r = SDL_CreateRenderer(native_->window, -1, SDL_RENDERER_ACCELERATED);
    if (!r) {
        if (!options.software) {
            DebugLog(std::string("gfx: no accelerated renderer (") + SDL_GetError() +
                     "); using software");
        }
        r = SDL_CreateRenderer(native_->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
    detail::RendererInit init{r, nullptr};
    renderer_ = std::make_unique<Renderer>(std::move(init));
    native_->lastSize = Size();
    DebugLog("gfx: window " + std::to_string(native_->lastSize.width) + "x" +
             std::to_string(native_->lastSize.height) + " with the " + renderer_->BackendName() +
             " renderer");
}

Window::~Window() {
    // The renderer must go before its window.
    renderer_.reset();
}

PixelSize Window::Size() const {
    return renderer_->OutputSize();
}

PixelSize Window::SizeInPoints() const {
    PixelSize s;
    SDL_GetWindowSize(native_->window, &s.width, &s.height);
    return s;
}

Vec2 Window::PixelsPerPoint() const {
    PixelSize px = Size(), pt = SizeInPoints();
    if (pt.width <= 0 || pt.height <= 0) return {1.0f, 1.0f};
    return {float(px.width) / float(pt.width), float(px.height) / float(pt.height)};
}

void Window::SetTitle(std::string_view title) {
    SDL_SetWindowTitle(native_->window, std::string(title).c_str());
}

bool Window::SetIcon(const std::filesystem::path& image) {
    SDL_Surface* s = IMG_Load(image.string().c_str());
    if (!s) {
        DebugLog("gfx: cannot read window icon " + image.string());
        return false;
    }
    SDL_SetWindowIcon(native_->window, s);
    SDL_FreeSurface(s);
    return true;
}

void Window::SetFullscreen(bool on) {
    if (on == IsFullscreen()) return;
    SDL_Window* w = native_->window;
    if (on) {
        SDL_Rect& back = native_->windowed;
        SDL_GetWindowPosition(w, &back.x, &back.y);
        SDL_GetWindowSize(w, &back.w, &back.h);
        // The window covers the display itself before it asks the window manager: where no
        // window manager answers (a bare X server), SDL would report the display's size
        // while the window, and so the picture, kept its old place and size.
        SDL_Rect display{};
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(w)), &display) == 0) {
            SDL_SetWindowBordered(w, SDL_FALSE);
            SDL_SetWindowPosition(w, display.x, display.y);
            SDL_SetWindowSize(w, display.w, display.h);
        }
    }
    if (SDL_SetWindowFullscreen(w, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        DebugLog(std::string("gfx: cannot change fullscreen: ") + SDL_GetError());
    }
    if (!on) {
        const SDL_Rect& back = native_->windowed;
        SDL_SetWindowBordered(w, SDL_TRUE);
        SDL_SetWindowSize(w, back.w, back.h);
        SDL_SetWindowPosition(w, back.x, back.y);
    }
}

bool Window::SetVSync(bool on) {
    SDL_Renderer* r = detail::NativeRenderer(*renderer_);
    return r && SDL_RenderSetVSync(r, on ? 1 : 0) == 0;
}

int Window::DisplayRefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(native_->window));
    if (SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return std::max(0, mode.refresh_rate);
}

bool Window::IsFullscreen() const {
    return (SDL_GetWindowFlags(native_->window) &
            (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

std::uint32_t Window::Id() const {
    return SDL_GetWindowID(native_->window);
}

bool Window::HandleWindowEvent(const void* sdlEvent) {
    if (!sdlEvent) return false;
    const auto* e = static_cast<const SDL_Event*>(sdlEvent);
    if (e->type != SDL_WINDOWEVENT || e->window.windowID != Id()) return false;
    switch (e->window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: {
            PixelSize now = Size();
            bool changed = now != native_->lastSize;
            native_->lastSize = now;
            return changed;
        }
        default:
            return false;
    }
}

}  // namespace engine
