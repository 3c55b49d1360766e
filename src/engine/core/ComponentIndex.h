#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/TypeSlot.h"

namespace engine {

class Component;

// The findable components (live, not destroyed, on an object active in the hierarchy) of each
// type that has been asked for, in the order they were added to the world. The world tells it
// when a component becomes or stops being findable, so a find by type costs what it returns;
// the one cast per class and asked-for type happens when the class is first seen, not per find.
class ComponentIndex {
  public:
    using Matcher = bool (*)(const Component&);

    ComponentIndex();
    ~ComponentIndex();
    ComponentIndex(const ComponentIndex&) = delete;
    ComponentIndex& operator=(const ComponentIndex&) = delete;

    // The findable components that are a T. `all` (every component, findable or not, in the
    // order they were added) fills the list the first time T is asked for.
    template <typename T>
    const std::vector<Component*>& Of(const std::vector<Component*>& all) {
        return ViewFor(SlotOf<T>(), &Is<T>, all).members;
    }
    // Changes whenever the list of T gains or loses a member.
    template <typename T>
    std::uint64_t Generation(const std::vector<Component*>& all) {
        return ViewFor(SlotOf<T>(), &Is<T>, all).generation;
    }

    void Add(Component& c);
    void Remove(Component& c);

  private:
    struct View {
        Matcher matches = nullptr;
        std::vector<Component*> members;
        std::uint64_t generation = 0;
    };

    static bool Earlier(const Component* a, const Component* b);
    template <typename T>
    static bool Is(const Component& c) {
        if constexpr (std::is_same_v<T, Component>) {
            return true;
        } else {
            return dynamic_cast<const T*>(&c) != nullptr;
        }
    }
    template <typename T>
    static std::size_t SlotOf() {
        return TypeSlot<ComponentIndex>::Of<T>();
    }

    View& ViewFor(std::size_t slot, Matcher matches, const std::vector<Component*>& all) {
        if (slot < views_.size() && views_[slot]) return *views_[slot];
        return MakeView(slot, matches, all);
    }
    View& MakeView(std::size_t slot, Matcher matches, const std::vector<Component*>& all);
    const std::vector<View*>& ViewsOfClass(const Component& c);

    std::vector<std::unique_ptr<View>> views_;
    // Per concrete class, the lists its components belong to.
    std::unordered_map<std::type_index, std::vector<View*>> classViews_;
};

}  // namespace engine
