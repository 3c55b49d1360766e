#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

// Custom events of the game's online analytics, with integer parameters. The desktop has no
// analytics back end: events are kept as a local record.
class Analytics {
  public:
    using Parameters = std::map<std::string, int>;
    virtual ~Analytics() = default;
    virtual void CustomEvent(const std::string& name, const Parameters& parameters) = 0;
};

// Appends each event as one JSON line, {"event", "parameters", "localTime"}, to a file of the
// data folder. A failed write is logged; the game goes on.
class FileAnalytics : public Analytics {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";
    // `localTime` gives the local date and time text written with each event.
    FileAnalytics(std::filesystem::path file, std::function<std::string()> localTime);
    void CustomEvent(const std::string& name, const Parameters& parameters) override;

  private:
    std::filesystem::path file_;
    std::function<std::string()> localTime_;
};

// Keeps the events in memory, for tests.
class RecordingAnalytics : public Analytics {
  public:
    struct Event {
        std::string name;
        Parameters parameters;
    };
    void CustomEvent(const std::string& name, const Parameters& parameters) override {
        events.push_back({name, parameters});
    }
    std::vector<Event> events;
};

}  // namespace engine
