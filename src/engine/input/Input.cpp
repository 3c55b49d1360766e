#include "engine/input/Input.h"

namespace engine {

namespace {

constexpr std::array<std::string_view, kButtonCount> kButtonNames = {"left", "right",   "up",
                                                                     "down", "confirm", "back"};

}  // namespace

std::string_view ButtonName(Button button) {
    return kButtonNames[static_cast<std::size_t>(button)];
}

std::optional<Button> ButtonFromName(std::string_view name) {
    for (std::size_t i = 0; i < kButtonNames.size(); ++i) {
        if (kButtonNames[i] == name) return static_cast<Button>(i);
    }
    return std::nullopt;
}

void Input::BeginFrame() {
    pointer_.downThisFrame = false;
    pointer_.upThisFrame = false;
    escape_ = false;
    pressed_ = {};
}

void Input::PointerDown(Vec2 position) {
    pointer_.position = position;
    if (!pointer_.pressed) {
        pointer_.downThisFrame = true;
        pointer_.downPosition = position;
    }
    pointer_.pressed = true;
}

void Input::PointerMove(Vec2 position) {
    pointer_.position = position;
}

void Input::PointerUp(Vec2 position) {
    pointer_.position = position;
    if (pointer_.pressed) pointer_.upThisFrame = true;
    pointer_.pressed = false;
}

bool Input::held(Button b) const {
    for (const auto& device : held_) {
        if (device[Index(b)]) return true;
    }
    return false;
}

void Input::SetButton(Button b, InputDevice device, bool down) {
    if (down && !held(b)) pressed_[Index(b)] = true;
    held_[static_cast<std::size_t>(device)][Index(b)] = down;
}

void Input::ReleaseAll(InputDevice device) {
    held_[static_cast<std::size_t>(device)] = {};
    if (device == InputDevice::Gamepad) analog_ = {};
}

void Input::ReleaseAll() {
    for (int d = 0; d < kInputDeviceCount; ++d)
        ReleaseAll(static_cast<InputDevice>(d));
}

}  // namespace engine
