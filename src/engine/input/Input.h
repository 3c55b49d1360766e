#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// The primary pointer (mouse or first touch) in screen pixels, origin top-left, and the keys
// the game cares about. Fed by the window's events or a headless input script; read by
// behaviours and the UI once per frame.
struct PointerState {
    bool pressed = false;
    Vec2 position;
    bool downThisFrame = false;     // went down during the last event batch
    bool upThisFrame = false;       // went up during the last event batch
    bool draggedThisFrame = false;  // moved while held during the last event batch
    Vec2 downPosition;              // where the last press began (a tap may end in the same batch)
};

// What a key or a gamepad button means to the game, whichever device sent it.
enum class Button { Left, Right, Up, Down, Confirm, Back };
inline constexpr int kButtonCount = 6;
// The name an input file uses for a button ("left", "confirm", ...), and back.
std::string_view ButtonName(Button button);
std::optional<Button> ButtonFromName(std::string_view name);

// Where a held button comes from: letting go of one device never lets go of another's.
enum class InputDevice { Keyboard, Gamepad, Script };
inline constexpr int kInputDeviceCount = 3;

// A gamepad's analog aim: the left stick's direction and the trigger's pull, each only when
// pushed past its dead zone.
struct AnalogAim {
    std::optional<Vec2> stick;   // unit vector, y up
    std::optional<float> power;  // 0 (just past the dead zone) to 1 (pulled fully)
    bool operator==(const AnalogAim&) const = default;
};

// One event as it reached the input, for a recording: what an input file says again.
struct RecordedEvent {
    enum class Kind { Down, Move, Up, KeyDown, KeyUp, Escape, FocusLost, FocusGained, Aim };
    double t = 0.0;
    Kind kind = Kind::Move;
    Vec2 position;
    Button key = Button::Left;
    AnalogAim aim;  // for Aim
};

class Input {
  public:
    const PointerState& pointer() const { return pointer_; }
    // Clears the per-frame edges; call before feeding a frame's events.
    void BeginFrame();
    // `recorded` false: made by the game itself from other input (the focus ring's tap), which
    // a recording already holds as the key that made it.
    void PointerDown(Vec2 position, bool recorded = true);
    void PointerMove(Vec2 position);
    void PointerUp(Vec2 position, bool recorded = true);

    // Keeps every event from now on, stamped with the time of the frame it arrives in.
    void StartRecording() { recording_ = true; }
    bool recording() const { return recording_; }
    void SetEventTime(double t) { eventTime_ = t; }
    const std::vector<RecordedEvent>& recorded() const { return recorded_; }

    // Keys that act on the game (pause and back).
    bool escapePressed() const { return escape_; }
    void PressEscape();

    // The window's focus as it came with the events; the frame hands the changes on to the
    // world (World::NotifyFocus) before it runs, so a recording replays them in place.
    void ChangeFocus(bool focused);
    std::vector<bool> TakeFocusChanges() { return std::exchange(focusChanges_, {}); }

    // Held by any device.
    bool held(Button b) const;
    // Went from held by none to held during the last event batch.
    bool pressed(Button b) const { return pressed_[Index(b)]; }
    void SetButton(Button b, InputDevice device, bool down);
    // A device gone (a gamepad unplugged) or no longer heard (the window lost focus).
    void ReleaseAll(InputDevice device);
    void ReleaseAll();

    // A behaviour that steers with the direction buttons (the shot's aim) takes them for the
    // frame, so the UI does not walk its focus with them as well.
    void TakeDirections(std::int64_t frame) { directionsTakenAt_ = frame; }
    bool directionsTaken(std::int64_t frame) const { return directionsTakenAt_ >= frame; }

    const AnalogAim& analog() const { return analog_; }
    void SetAnalog(AnalogAim aim);

  private:
    static int Index(Button b) { return static_cast<int>(b); }
    PointerState pointer_;
    bool escape_ = false;
    std::array<std::array<bool, kButtonCount>, kInputDeviceCount> held_{};
    std::array<bool, kButtonCount> pressed_{};
    AnalogAim analog_;
    std::int64_t directionsTakenAt_ = -2;
    void Record(RecordedEvent::Kind kind, Vec2 position = {}, Button key = Button::Left);
    bool recording_ = false;
    double eventTime_ = 0.0;
    std::vector<RecordedEvent> recorded_;
    std::vector<bool> focusChanges_;
};

}  // namespace engine
