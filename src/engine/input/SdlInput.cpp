#include "engine/input/SdlInput.h"

#include <SDL.h>

namespace engine {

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
            input.PointerMove({event.motion.x * ppp.x, event.motion.y * ppp.y});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            Vec2 p{f.x * static_cast<float>(width), f.y * static_cast<float>(height)};
            if (event.type == SDL_FINGERDOWN) {
                if (activeFinger_ != -1) return false;
                activeFinger_ = static_cast<long long>(f.fingerId);
                input.PointerDown(p);
            } else if (static_cast<long long>(f.fingerId) == activeFinger_) {
                if (event.type == SDL_FINGERUP) {
                    activeFinger_ = -1;
                    input.PointerUp(p);
                } else {
                    input.PointerMove(p);
                }
            }
            return true;
        }
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat) {
                input.PressEscape();
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace engine
