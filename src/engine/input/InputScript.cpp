#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/content/LoadContext.h"

namespace engine {

InputScript::InputScript(std::vector<Event> events) : events_(std::move(events)) {
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.t < b.t; });
}

InputScript InputScript::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string(), "file", "cannot be opened");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(text, file.string());
}

InputScript InputScript::Parse(const std::string& text, const std::string& label) {
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw ContentError(label, "byte " + std::to_string(e.byte), "not valid JSON");
    }
    if (!json.is_array()) throw ContentError(label, "top level", "expected a list of events");
    std::vector<Event> events;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const Json& e = json[i];
        const std::string where = "event " + std::to_string(i);
        auto number = [&](const char* key) {
            if (!e.is_object() || !e.contains(key) || !e[key].is_number()) {
                throw ContentError(label, where, std::string("expected a number \"") + key + "\"");
            }
            double v = e[key].get<double>();
            if (!std::isfinite(v))
                throw ContentError(label, where, std::string("\"") + key + "\" is not finite");
            return v;
        };
        Event ev;
        ev.t = number("t");
        if (ev.t < 0) throw ContentError(label, where, "\"t\" is negative");
        ev.position = {static_cast<float>(number("x")), static_cast<float>(number("y"))};
        const std::string action =
            e.contains("action") && e["action"].is_string() ? e["action"].get<std::string>() : "";
        if (action == "down") {
            ev.action = Action::Down;
        } else if (action == "move") {
            ev.action = Action::Move;
        } else if (action == "up") {
            ev.action = Action::Up;
        } else {
            throw ContentError(label, where, "\"action\" must be \"down\", \"move\" or \"up\"");
        }
        events.push_back(ev);
    }
    return InputScript(std::move(events));
}

void InputScript::Feed(Input& input, double from, double to) {
    constexpr double kEpsilon = 1e-9;  // frame times are sums of 1/60
    while (next_ < events_.size() && events_[next_].t <= to + kEpsilon) {
        const Event& e = events_[next_++];
        if (e.t + kEpsilon < from) continue;  // before the run began
        switch (e.action) {
            case Action::Down:
                input.PointerDown(e.position);
                break;
            case Action::Move:
                input.PointerMove(e.position);
                break;
            case Action::Up:
                input.PointerUp(e.position);
                break;
        }
    }
}

}  // namespace engine
