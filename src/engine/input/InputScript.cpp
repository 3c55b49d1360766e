/*
 * Turns a JSON list of timed input events into calls on an Input, and writes recorded events back
 * out in the same format. Text goes through Parse, which checks each event and throws at the first
 * bad one, so a script is built whole or not at all. The constructor then puts the events in time
 * order, and Feed walks them with a cursor that only moves forward. Feed is therefore to be called
 * once per frame with times that do not go back, and one InputScript plays through once.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>

#include "engine/content/JsonText.h"
#include "engine/content/LoadContext.h"
#include "engine/core/Log.h"

namespace engine {

// Feed stops at the first event later than its frame, so the list has to be in time order. The
// sort is stable because events may share a time: a "down" and an "up" both at 0.5 stay in the
// order they were written.
InputScript::InputScript(std::vector<Event> events) : events_(std::move(events)) {
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.t < b.t; });
}

// The path doubles as the label, so a parse error names the file it came from.
InputScript InputScript::Load(const std::filesystem::path& file) {
    return Parse(ReadContentFile(file, file.string(), kMaxFileBytes), file.string());
}

namespace {

// Bounds "t" as well as "x" and "y", since all three are read through number() in Parse. Exactly
// 1e7 is still accepted; a float of that size moves in steps of 1.
constexpr double kMaxCoordinate = 1e7;
// How far from 1 the length of a normalised float vector can come out.
constexpr float kUnitLengthSlack = 1e-6f;

// Matching is exact, so "Tap" is refused like any unknown word, and a missing or non-string
// "action" ends in the same error.
InputScript::Action ParseAction(const Json& e,
                                const std::function<void(const std::string&)>& fail) {
    const std::string action =
        e.contains("action") && e["action"].is_string() ? e["action"].get<std::string>() : "";
    if (action == "down") return InputScript::Action::Down;
    if (action == "move") return InputScript::Action::Move;
    if (action == "up") return InputScript::Action::Up;
    if (action == "tap") return InputScript::Action::Tap;
    if (action == "keydown") return InputScript::Action::KeyDown;
    if (action == "keyup") return InputScript::Action::KeyUp;
    if (action == "focus") return InputScript::Action::Focus;
    if (action == "aim") return InputScript::Action::Aim;
    fail(
        "\"action\" must be \"down\", \"move\", \"up\", \"tap\", \"keydown\", \"keyup\", "
        "\"focus\" or \"aim\"");
    // Only there to give the function a value on this path: the `fail` that Parse passes in
    // throws, so no event becomes a Move by mistake.
    return InputScript::Action::Move;
}

// Returns no button for "escape", which is a valid result and not an error; Feed reads an empty
// key as Esc.
std::optional<Button> ParseKey(const Json& e, InputScript::Action action,
                               const std::function<void(const std::string&)>& fail) {
    if (e.contains("x") || e.contains("y") || e.contains("target"))
        fail("a key event takes a \"key\", not a point or a \"target\"");
    if (!e.contains("key") || !e["key"].is_string()) fail("expected a string \"key\"");
    const std::string name = e["key"].get<std::string>();
    if (name == "escape") {
        if (action == InputScript::Action::KeyUp) fail("\"escape\" only goes down");
        return std::nullopt;
    }
    const std::optional<Button> button = ButtonFromName(name);
    if (!button) {
        fail("\"key\" \"" + name.substr(0, 40) +
             "\" is none of left, right, up, down, confirm, back, escape");
    }
    // Holds a button here, as `fail` has thrown otherwise. That keeps an empty result meaning
    // "escape" alone.
    return button;
}

}  // namespace

InputScript InputScript::Parse(const std::string& text, const std::string& label) {
    const Json json = ParseJsonText(text, label);
    if (!json.is_array()) throw ContentError(label, "top level", "expected a list of events");
    std::vector<Event> events;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const Json& e = json[i];
        const std::string where = "event " + std::to_string(i);
        // Does not return, and the checks below rely on it: each reads a field straight after the
        // test that would have failed. `where` counts from 0 in file order, because sorting
        // happens only after the whole list is read.
        auto fail = [&](const std::string& problem) { throw ContentError(label, where, problem); };
        if (!e.is_object()) fail("expected an object");
        auto number = [&](const char* key) {
            if (!e.contains(key) || !e[key].is_number())
                fail(std::string("expected a number \"") + key + "\"");
            double v = e[key].get<double>();
            if (!std::isfinite(v)) fail(std::string("\"") + key + "\" is not finite");
            // Far outside any screen, and beyond what a float position can hold exactly.
            if (std::fabs(v) > kMaxCoordinate) fail(std::string("\"") + key + "\" is out of range");
            return v;
        };
        Event ev;
        ev.t = number("t");
        if (ev.t < 0) fail("\"t\" is negative");
        ev.action = ParseAction(e, fail);
        if (ev.action == Action::KeyDown || ev.action == Action::KeyUp) {
            ev.key = ParseKey(e, ev.action, fail);
            events.push_back(std::move(ev));
            continue;
        }
        // Both parts are optional, and an aim with neither is accepted: it feeds an empty
        // AnalogAim.
        if (ev.action == Action::Aim) {
            if (e.contains("x") || e.contains("y") || e.contains("target"))
                fail("\"aim\" takes \"stick\" and \"power\", not a point or a \"target\"");
            if (e.contains("stick")) {
                const Json& st = e["stick"];
                if (!st.is_array() || st.size() != 2 || !st[0].is_number() || !st[1].is_number())
                    fail("\"stick\" must be [x, y]");
                const Vec2 v{st[0].get<float>(), st[1].get<float>()};
                // The lower limit keeps out a zero vector, which has no direction. The upper one
                // leaves room for rounded values: [0.71, 0.71] has length about 1.004 and passes.
                // Shorter vectors are scaled up below, so [0.3, 0.4] becomes [0.6, 0.8].
                if (!std::isfinite(v.x) || !std::isfinite(v.y) || v.Length() < 1e-3f ||
                    v.Length() > 1.01f)
                    fail("\"stick\" must be a direction of length 1");
                // A direction already of length 1 (a recorded one) is kept bit for bit:
                // normalising it again moves it in its last bits, and playback with it.
                ev.aim.stick =
                    std::fabs(v.Length() - 1.0f) <= kUnitLengthSlack ? v : v.Normalized();
            }
            if (e.contains("power")) {
                // A "power" that is not a number becomes -1, so the range test below refuses it
                // too. The test is written as a negation so that a NaN would also fail.
                const float power = e["power"].is_number() ? e["power"].get<float>() : -1.0f;
                if (!(power >= 0.0f && power <= 1.0f))
                    fail("\"power\" must be a number from 0 to 1");
                ev.aim.power = power;
            }
            events.push_back(std::move(ev));
            continue;
        }
        if (ev.action == Action::Focus) {
            if (!e.contains("focused") || !e["focused"].is_boolean())
                fail("\"focus\" needs \"focused\": true or false");
            ev.focused = e["focused"].get<bool>();
            events.push_back(std::move(ev));
            continue;
        }
        // Key, aim and focus events have already left the loop body, so from here on the action is
        // down, move, up or tap.
        if (e.contains("key")) fail("only \"keydown\" and \"keyup\" take a \"key\"");

        // Down and up take a target or a point, move only a point and tap only a target. One
        // coordinate is enough to count as a point; number() then reports the one that is missing.
        const bool hasTarget = e.contains("target");
        const bool hasPoint = e.contains("x") || e.contains("y");
        const bool targetAllowed = ev.action != Action::Move;
        const bool pointAllowed = ev.action != Action::Tap;
        if (hasTarget && hasPoint) fail("give either \"target\" or \"x\" and \"y\", not both");
        if (hasTarget && !targetAllowed) fail("\"move\" takes \"x\" and \"y\", not a \"target\"");
        if (!hasTarget && !pointAllowed) fail("\"tap\" needs a \"target\"");
        if (hasTarget) {
            if (!e["target"].is_string() || e["target"].get<std::string>().empty())
                fail("\"target\" must be a non-empty name or path");
            ev.target = e["target"].get<std::string>();
            // The added slashes turn a leading, trailing or doubled slash into the same "//": "/A"
            // becomes "//A/" and "A/" becomes "/A//".
            const std::string padded = "/" + ev.target + "/";
            if (padded.find("//") != std::string::npos)
                fail("\"target\" \"" + ev.target + "\" has an empty name in its path");
        } else {
            ev.position = {static_cast<float>(number("x")), static_cast<float>(number("y"))};
        }
        events.push_back(std::move(ev));
    }
    return InputScript(std::move(events));
}

// Events are written in the order given. Those that arrived in one frame may carry the same time,
// and the stable sort on loading keeps their order. An empty recording still gives a valid empty
// list.
std::string InputScript::FormatRecording(const std::vector<RecordedEvent>& events) {
    using Kind = RecordedEvent::Kind;
    std::string out = "[";
    for (std::size_t i = 0; i < events.size(); ++i) {
        const RecordedEvent& e = events[i];
        Json line = Json::object();
        line["t"] = e.t;
        switch (e.kind) {
            case Kind::Down:
            case Kind::Move:
            case Kind::Up:
                line["action"] = e.kind == Kind::Down   ? "down"
                                 : e.kind == Kind::Move ? "move"
                                                        : "up";
                line["x"] = e.position.x;
                line["y"] = e.position.y;
                break;
            case Kind::KeyDown:
            case Kind::KeyUp:
                line["action"] = e.kind == Kind::KeyDown ? "keydown" : "keyup";
                line["key"] = std::string(ButtonName(e.key));
                break;
            // The format has no action of its own for Esc; ParseKey turns this key name back into
            // an empty key.
            case Kind::Escape:
                line["action"] = "keydown";
                line["key"] = "escape";
                break;
            case Kind::FocusLost:
            case Kind::FocusGained:
                line["action"] = "focus";
                line["focused"] = e.kind == Kind::FocusGained;
                break;
            case Kind::Aim:
                line["action"] = "aim";
                // A part that was not pushed is left out of the line, which Parse reads back as
                // absent.
                if (e.aim.stick) line["stick"] = {e.aim.stick->x, e.aim.stick->y};
                if (e.aim.power) line["power"] = *e.aim.power;
                break;
        }
        out += (i ? ",\n  " : "\n  ") + line.dump();
    }
    out += "\n]\n";
    return out;
}

void InputScript::Feed(Input& input, double from, double to, const TargetResolver& resolve) {
    // Comes before any new event and regardless of `from` and `to`, so a tap always gets its
    // release on the next call. If Feed is not called again, the pointer stays down.
    if (pendingRelease_) {
        input.PointerUp(*pendingRelease_);
        pendingRelease_.reset();
    }
    // Such a sum can land just short of the exact time. With the margin, an event at 0.1 is still
    // fed in a frame whose time came out as 0.09999999999.
    constexpr double kEpsilon = 1e-9;  // frame times are sums of 1/60
    while (next_ < events_.size() && events_[next_].t <= to + kEpsilon) {
        const Event& e = events_[next_++];
        // The cursor has already moved on, so an event skipped here is gone for good. One at
        // exactly `from` is fed if no earlier call reached it.
        if (e.t + kEpsilon < from) continue;  // before the run began
        Vec2 at = e.position;
        if (!e.target.empty()) {
            std::optional<Vec2> found = resolve ? resolve(e.target) : std::nullopt;
            if (!found) {
                DebugLog("Input target not found: " + e.target);
                // Nothing is pressed for a missed target, so a missed tap leaves no release
                // pending either.
                missed_.push_back({e.t, e.target});
                continue;
            }
            at = *found;
        }
        switch (e.action) {
            case Action::Down:
                input.PointerDown(at);
                break;
            case Action::Move:
                input.PointerMove(at);
                break;
            case Action::Up:
                input.PointerUp(at);
                break;
            case Action::KeyDown:
                if (e.key) {
                    input.SetButton(*e.key, InputDevice::Script, true);
                } else {
                    input.PressEscape();
                }
                break;
            case Action::KeyUp:
                if (e.key) input.SetButton(*e.key, InputDevice::Script, false);
                break;
            case Action::Focus:
                input.ChangeFocus(e.focused);
                break;
            case Action::Aim:
                input.SetAnalog(e.aim);
                break;
            // Two taps in one call cannot both wait, so the first is let go before the second
            // presses; its press and release then fall in the same frame.
            case Action::Tap:
                // Let go a frame later: a button that acts on release sees its press first.
                if (pendingRelease_) input.PointerUp(*pendingRelease_);
                input.PointerDown(at);
                // The point is stored, not the target's name, so the release lands where the press
                // did even if the element has moved by then.
                pendingRelease_ = at;
                break;
        }
    }
}

}  // namespace engine
