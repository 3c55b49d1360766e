#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"

namespace engine {

class Component;

// Calls on game time: once after a delay, or repeatedly at a rate.
class Schedule {
  public:
    explicit Schedule(const Time& time) : time_(time) {}

    void Invoke(Component* owner, std::string name, std::function<void()> call, double delay);
    void InvokeRepeating(Component* owner, std::string name, std::function<void()> call,
                         double delay, double rate);
    void Cancel(const Component* owner);
    void Cancel(const Component* owner, const std::string& name);
    bool IsInvoking(const Component* owner, const std::string& name) const;

    // Makes every call that is due, in order of due time.
    void Run();

  private:
    struct Entry {
        Component* owner = nullptr;
        std::string name;
        std::function<void()> call;
        double due = 0.0;
        double rate = 0.0;  // 0: once
        bool cancelled = false;
    };
    const Time& time_;
    std::vector<Entry> entries_;
};

}  // namespace engine
