/*
 * Translates SDL mouse, finger, key and window events into pointer, button and escape calls on
 * Input, with mouse and touch sharing one pointer. Mouse events that SDL makes up from touches are
 * turned down, so a touch arrives once, through the finger cases. The only state kept between
 * calls is activeFinger_, held from that finger's down to its up.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

namespace engine {

namespace {

// These are keycodes, not scancodes, so W, A, S and D are found by letter and move with the
// keyboard layout.
std::optional<Button> ButtonOfKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT:
        case SDLK_a:
            return Button::Left;
        case SDLK_RIGHT:
        case SDLK_d:
            return Button::Right;
        case SDLK_UP:
        case SDLK_w:
            return Button::Up;
        case SDLK_DOWN:
        case SDLK_s:
            return Button::Down;
        case SDLK_SPACE:
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Button::Confirm;
        case SDLK_BACKSPACE:
            return Button::Back;
        default:
            return std::nullopt;
    }
}

}  // namespace

// Both kinds of position end up in drawable pixels: with ppp (2, 2) a mouse at (100, 50) gives
// (200, 100), and with a width of 1920 a touch at x 0.5 gives 960.
bool SdlInput::Handle(Input& input, const SDL_Event& event, Vec2 ppp, int width, int height) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return false;
            // Keep receiving motion while dragging outside the window.
            SDL_CaptureMouse(SDL_TRUE);
            input.PointerDown({event.button.x * ppp.x, event.button.y * ppp.y});
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return false;
            SDL_CaptureMouse(SDL_FALSE);
            input.PointerUp({event.button.x * ppp.x, event.button.y * ppp.y});
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            // Moves are passed on whether or not a button is held.
            input.PointerMove({event.motion.x * ppp.x, event.motion.y * ppp.y});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            Vec2 p{f.x * static_cast<float>(width), f.y * static_cast<float>(height)};
            if (event.type == SDL_FINGERDOWN) {
                // -1 means no finger is active. While one is, a further finger's down is refused,
                // and its later motion and up fail the id check below and change nothing.
                if (activeFinger_ != -1) return false;
                activeFinger_ = static_cast<long long>(f.fingerId);
                input.PointerDown(p);
            } else if (static_cast<long long>(f.fingerId) == activeFinger_) {
                if (event.type == SDL_FINGERUP) {
                    // Frees the pointer for the next finger that goes down. One already resting on
                    // the screen does not take over; it has to be lifted and put down again.
                    activeFinger_ = -1;
                    input.PointerUp(p);
                } else {
                    input.PointerMove(p);
                }
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            if (down && event.key.repeat) return false;  // holding is timed by the game itself
            // Escape has no Button, so it is taken before the table lookup; its release is
            // consumed without effect.
            if (event.key.keysym.sym == SDLK_ESCAPE) {
                if (down) input.PressEscape();
                return true;
            }
            const std::optional<Button> button = ButtonOfKey(event.key.keysym.sym);
            if (!button) return false;
            input.SetButton(*button, InputDevice::Keyboard, down);
            return true;
        }
        case SDL_WINDOWEVENT:
            // Key releases made in another window never reach this one.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                input.ReleaseAll(InputDevice::Keyboard);
            // Focus loss is acted on but still reported as not handled, leaving the window event
            // to the caller.
            return false;
        default:
            return false;
    }
}

}  // namespace engine
