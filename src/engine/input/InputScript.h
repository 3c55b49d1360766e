#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

// Scripted pointer events for headless runs: a JSON array of
//   {"t": seconds, "action": "down"|"move"|"up", "x": px, "y": px}
// in screen pixels, origin top-left, or of events that name a UI element instead of a point:
//   {"t": seconds, "action": "tap"|"down"|"up", "target": "Name"}
// where "A/B/Name" picks a Name with ancestors A and B, in that order, at any depth. A tap
// presses on the element's centre and lets go there one frame later. Targets are looked up
// when their event is fed, so they follow the screen as it is at that moment. Keys:
//   {"t": seconds, "action": "keydown"|"keyup", "key": "left"|"right"|"up"|"down"|"confirm"
//    |"back"|"escape"}
// hold and let go of a game button as a keyboard does ("escape" only goes down), and
//   {"t": seconds, "action": "focus", "focused": true|false}
// the window gaining or losing the focus, and
//   {"t": seconds, "action": "aim", "stick": [x, y], "power": 0 to 1}
// a gamepad's analog aim as it stands from then on (either part left out: not pushed).
class InputScript {
  public:
    enum class Action { Down, Move, Up, Tap, KeyDown, KeyUp, Focus, Aim };
    struct Event {
        double t = 0.0;
        Action action = Action::Move;
        Vec2 position;
        std::string target = {};         // empty: at `position`
        std::optional<Button> key = {};  // for KeyDown and KeyUp; none: Esc
        bool focused = false;            // for Focus
        AnalogAim aim = {};              // for Aim
    };
    struct Miss {
        double t = 0.0;
        std::string target;
        bool operator==(const Miss&) const = default;
    };
    // The screen point to press for a target, or nullopt when no such element is there now.
    using TargetResolver = std::function<std::optional<Vec2>(const std::string& target)>;

    InputScript() = default;
    explicit InputScript(std::vector<Event> events);
    // Far above any real script (a minute of dragging is a few hundred KB).
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

    // Throws ContentError naming the file and the event at fault; only a regular file of at
    // most kMaxFileBytes is read.
    static InputScript Load(const std::filesystem::path& file);
    static InputScript Parse(const std::string& json, const std::string& label);
    // A recording as an input file that Load reads back (one event a line).
    static std::string FormatRecording(const std::vector<RecordedEvent>& events);

    // Feeds every event with time in (from, to] to the input, in order, after the release of
    // a tap fed by the previous call. A target that `resolve` cannot place (or any target,
    // without a resolver) is logged, skipped and kept in missedTargets().
    void Feed(Input& input, double from, double to, const TargetResolver& resolve = {});
    const std::vector<Event>& events() const { return events_; }
    const std::vector<Miss>& missedTargets() const { return missed_; }

  private:
    std::vector<Event> events_;
    std::size_t next_ = 0;
    std::optional<Vec2> pendingRelease_;
    std::vector<Miss> missed_;
};

}  // namespace engine
