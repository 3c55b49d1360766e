#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

// Scripted pointer events for headless runs: a JSON array of
// {"t": seconds, "action": "down"|"move"|"up", "x": px, "y": px}, screen pixels, origin top-left.
class InputScript {
  public:
    enum class Action { Down, Move, Up };
    struct Event {
        double t = 0.0;
        Action action = Action::Move;
        Vec2 position;
    };

    InputScript() = default;
    explicit InputScript(std::vector<Event> events);
    // Throws ContentError naming the file and the event at fault.
    static InputScript Load(const std::filesystem::path& file);
    static InputScript Parse(const std::string& json, const std::string& label);

    // Feeds every event with time in (from, to] to the input, in order.
    void Feed(Input& input, double from, double to);
    const std::vector<Event>& events() const { return events_; }

  private:
    std::vector<Event> events_;
    std::size_t next_ = 0;
};

}  // namespace engine
