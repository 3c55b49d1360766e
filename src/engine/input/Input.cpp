/*
 * Keeps the pointer, button, aim and focus state that event sources write and the game reads once
 * a frame. BeginFrame clears the one-frame edges and the frame's events then set them again, while
 * held state carries over. Held buttons are stored per device and merged on reading. While
 * recording is on, the same calls also append events stamped with the time last given to
 * SetEventTime, so that time must be set before they arrive.
 */
#include "engine/input/Input.h"

namespace engine {

namespace {

// Indexed by the value of Button, so the two orders must change together: Confirm is 4 and finds
// "confirm".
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
    pointer_.draggedThisFrame = false;
    escape_ = false;
    pressed_ = {};
}

void Input::Record(RecordedEvent::Kind kind, Vec2 position, Button key) {
    if (recording_) recorded_.push_back({eventTime_, kind, position, key, {}});
}

void Input::SetAnalog(AnalogAim aim) {
    if (aim != analog_ && recording_)
        recorded_.push_back({eventTime_, RecordedEvent::Kind::Aim, {}, Button::Left, aim});
    analog_ = aim;
}

void Input::ChangeFocus(bool focused) {
    focusChanges_.push_back(focused);
    Record(focused ? RecordedEvent::Kind::FocusGained : RecordedEvent::Kind::FocusLost);
}

void Input::PressEscape() {
    escape_ = true;
    Record(RecordedEvent::Kind::Escape);
}

void Input::PointerDown(Vec2 position, bool recorded) {
    if (recorded) Record(RecordedEvent::Kind::Down, position);
    pointer_.position = position;
    // A second press while held moves the position but raises no edge and keeps the first
    // downPosition.
    if (!pointer_.pressed) {
        pointer_.downThisFrame = true;
        pointer_.downPosition = position;
    }
    pointer_.pressed = true;
}

void Input::PointerMove(Vec2 position) {
    // Only a drag's moves matter to the game; hovering is left out of a recording.
    if (pointer_.pressed && position != pointer_.position) {
        Record(RecordedEvent::Kind::Move, position);
        pointer_.draggedThisFrame = true;
    }
    pointer_.position = position;
}

void Input::PointerUp(Vec2 position, bool recorded) {
    if (recorded && pointer_.pressed) Record(RecordedEvent::Kind::Up, position);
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
    // Taken before the write, so only a change in the merged state counts: with Left held on the
    // keyboard, a gamepad Left raises no pressed edge and records nothing.
    const bool wasHeld = held(b);
    if (down && !wasHeld) pressed_[Index(b)] = true;
    held_[static_cast<std::size_t>(device)][Index(b)] = down;
    if (held(b) != wasHeld)
        Record(down ? RecordedEvent::Kind::KeyDown : RecordedEvent::Kind::KeyUp, {}, b);
}

void Input::ReleaseAll(InputDevice device) {
    for (int b = 0; b < kButtonCount; ++b) {
        // Goes through SetButton so a recording gets its KeyUp, unless another device still holds
        // the button.
        if (held_[static_cast<std::size_t>(device)][static_cast<std::size_t>(b)])
            SetButton(static_cast<Button>(b), device, false);
    }
    held_[static_cast<std::size_t>(device)] = {};
    if (device == InputDevice::Gamepad) SetAnalog({});
}

void Input::ReleaseAll() {
    for (int d = 0; d < kInputDeviceCount; ++d)
        ReleaseAll(static_cast<InputDevice>(d));
}

}  // namespace engine
