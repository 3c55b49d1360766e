#pragma once

#include <functional>
#include <memory>

namespace engine {

class Component;

// A call back to the component that started a step, made by the one that ends it. The starter
// hands it over as it starts the step, so the one that ends it needs neither the starter's
// type nor a search for it. It calls at most once, and never once the starter's object has
// been destroyed (removed, or its scene unloaded) in between.
class Completion {
  public:
    Completion() = default;
    Completion(const Component& starter, std::function<void()> call);

    // Makes the call and forgets it; false when none was waiting or its starter is gone.
    bool Complete();
    // A call is waiting to be made.
    bool Pending() const { return static_cast<bool>(call_); }

  private:
    const Component* starter_ = nullptr;
    std::weak_ptr<const void> lifetime_;
    std::function<void()> call_;
};

}  // namespace engine
