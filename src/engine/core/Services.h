#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

// Engine services by type (input, audio, preferences, camera, ...), so that the core
// does not depend on the folders that provide them.
class Services {
  public:
    template <typename T>
    void Set(std::shared_ptr<T> service) {
        services_[std::type_index(typeid(T))] = std::move(service);
    }
    template <typename T>
    T* Get() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    void Clear() { services_.clear(); }

  private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

}  // namespace engine
