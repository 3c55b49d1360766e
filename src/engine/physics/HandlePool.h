#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

// Values addressed by 64-bit handles: slot index in the low half, the slot's generation in the
// high half. Erasing bumps the generation, so old handles stop resolving. Handle 0 is never
// issued. Iteration goes by slot, which keeps it independent of memory addresses.
template <typename T>
class HandlePool {
  public:
    std::uint64_t Insert(T value) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& slot = slots_[index];
        slot.value.emplace(std::move(value));
        ++size_;
        return (static_cast<std::uint64_t>(slot.generation) << 32) | index;
    }

    T* Find(std::uint64_t handle) {
        Slot* slot = SlotOf(handle);
        return slot ? &*slot->value : nullptr;
    }
    const T* Find(std::uint64_t handle) const {
        return const_cast<HandlePool*>(this)->Find(handle);
    }

    bool Erase(std::uint64_t handle) {
        Slot* slot = SlotOf(handle);
        if (!slot) return false;
        slot->value.reset();
        if (++slot->generation == 0) slot->generation = 1;
        free_.push_back(static_cast<std::uint32_t>(handle & 0xffffffffu));
        --size_;
        return true;
    }

    // f(handle, value) for every live value, in slot order.
    template <typename F>
    void ForEach(F&& f) {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            Slot& slot = slots_[i];
            if (slot.value) f(HandleOf(i), *slot.value);
        }
    }
    template <typename F>
    void ForEach(F&& f) const {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            const Slot& slot = slots_[i];
            if (slot.value) f(HandleOf(i), *slot.value);
        }
    }

    std::size_t Size() const { return size_; }

  private:
    struct Slot {
        std::uint32_t generation = 1;
        std::optional<T> value;
    };

    std::uint64_t HandleOf(std::size_t index) const {
        return (static_cast<std::uint64_t>(slots_[index].generation) << 32) | index;
    }

    Slot* SlotOf(std::uint64_t handle) {
        std::uint32_t generation = static_cast<std::uint32_t>(handle >> 32);
        std::size_t index = static_cast<std::size_t>(handle & 0xffffffffu);
        if (generation == 0 || index >= slots_.size()) return nullptr;
        Slot& slot = slots_[index];
        if (slot.generation != generation || !slot.value) return nullptr;
        return &slot;
    }

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t size_ = 0;
};

}  // namespace engine
