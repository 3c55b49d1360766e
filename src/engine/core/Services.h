#pragma once

#include <memory>
#include <vector>

#include "engine/core/TypeSlot.h"

namespace engine {

// Engine services by type (input, audio, preferences, camera, ...), so that the core
// does not depend on the folders that provide them.
class Services {
  public:
    template <typename T>
    void Set(std::shared_ptr<T> service) {
        const std::size_t slot = TypeSlot<Services>::Of<T>();
        if (slot >= services_.size()) services_.resize(slot + 1);
        services_[slot] = std::move(service);
    }
    // Read several times a frame: an index, not a hash.
    template <typename T>
    T* Get() const {
        const std::size_t slot = TypeSlot<Services>::Of<T>();
        return slot < services_.size() ? static_cast<T*>(services_[slot].get()) : nullptr;
    }
    void Clear() { services_.clear(); }

  private:
    std::vector<std::shared_ptr<void>> services_;
};

}  // namespace engine
