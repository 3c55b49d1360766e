/*
 * Opens gamepads as SDL announces them and turns their events into button, escape and analog aim
 * calls on Input. Handle is the way in: a device-added event goes through Open into pads_, keyed
 * by instance id, and button and axis events act only when their id is in that map. An axis event
 * merely says that a pad moved; UpdateAnalog then reads the whole aim afresh from the pad.
 */
#include "engine/input/SdlGamepads.h"

#include <SDL.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Buttons outside this table give nullopt, which Handle swallows without touching the input. Start
// is absent because Handle deals with it before asking here.
std::optional<Button> ButtonOfPad(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Button::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Button::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Button::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Button::Down;
        case SDL_CONTROLLER_BUTTON_A:
            return Button::Confirm;
        case SDL_CONTROLLER_BUTTON_B:
            return Button::Back;
        default:
            return std::nullopt;
    }
}

// SDL axes run from -32768 to 32767, so the lowest value would come out just under -1 (-32768 /
// 32767 = -1.00003); fmax cuts it to -1.
float AxisValue(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    return std::fmax(-1.0f, static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f);
}

}  // namespace

SdlGamepads::SdlGamepads() {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) DebugLog(std::string("input: no gamepads (") + SDL_GetError() + ")");
}

SdlGamepads::~SdlGamepads() {
    // Pads are closed while the subsystem that owns them is still up, so this loop must stay ahead
    // of the quit.
    for (auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepads::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        DebugLog(std::string("input: a gamepad could not be opened: ") + SDL_GetError());
        return;
    }
    // Later events name a pad by its instance id. The device index is only good for opening, since
    // it can shift as pads come and go.
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pads_.count(id)) {
        SDL_GameControllerClose(pad);  // already open: SDL counts opens
        return;
    }
    pads_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    DebugLog(std::string("input: gamepad connected: ") + (name ? name : "unnamed"));
}

void SdlGamepads::UpdateAnalog(Input& input, SDL_GameController* pad) const {
    AnalogAim aim;
    // SDL counts a stick pushed down as positive y; the sign is turned so that up is positive.
    const Vec2 stick{AxisValue(pad, SDL_CONTROLLER_AXIS_LEFTX),
                     -AxisValue(pad, SDL_CONTROLLER_AXIS_LEFTY)};
    // Only the direction is kept: past the dead zone any push gives length 1. A stick at (0.3,
    // 0.4) has length 0.5 and becomes (0.6, 0.8).
    if (stick.Length() > kStickDeadZone) aim.stick = stick.Normalized();
    const float trigger = AxisValue(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    // Rescaled so that power grows from 0 at the edge of the dead zone instead of jumping to 0.1:
    // a trigger at 0.55 gives 0.45 / 0.9 = 0.5.
    if (trigger > kTriggerDeadZone)
        aim.power = std::fmin(1.0f, (trigger - kTriggerDeadZone) / (1.0f - kTriggerDeadZone));
    // Sent even when both parts are inside their dead zones, so that letting go replaces the
    // earlier aim.
    input.SetAnalog(aim);
}

bool SdlGamepads::Handle(Input& input, const SDL_Event& event) {
    if (!started_) return false;
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index; in the other gamepad events below it is an instance
            // id.
            Open(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto found = pads_.find(event.cdevice.which);
            // A pad that could not be opened has no entry, but its removal still counts as a
            // gamepad event.
            if (found == pads_.end()) return true;
            SDL_GameControllerClose(found->second);
            pads_.erase(found);
            // Whatever it held, held mid-shot or not, is let go.
            input.ReleaseAll(InputDevice::Gamepad);
            DebugLog("input: gamepad disconnected");
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (!pads_.count(event.cbutton.which)) return true;
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START) {
                if (down) input.PressEscape();
                return true;
            }
            if (const auto button = ButtonOfPad(event.cbutton.button))
                input.SetButton(*button, InputDevice::Gamepad, down);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto found = pads_.find(event.caxis.which);
            if (found != pads_.end()) UpdateAnalog(input, found->second);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine
