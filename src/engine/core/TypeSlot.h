#pragma once

#include <atomic>
#include <cstddef>

namespace engine {

// A small number per type, the same everywhere in the process, so tables keyed by type are
// vectors read by index instead of hashed maps: a lookup by type costs a load. `Family`
// keeps separate numberings for separate tables.
template <typename Family>
class TypeSlot {
  public:
    template <typename T>
    static std::size_t Of() {
        static const std::size_t slot = next_.fetch_add(1);
        return slot;
    }

  private:
    static inline std::atomic<std::size_t> next_{0};
};

}  // namespace engine
