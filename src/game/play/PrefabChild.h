#pragma once

#include <cstddef>
#include <string_view>

#include "engine/core/GameObject.h"

namespace game {

// A child that code reaches by its position under a prefab part, with the name the object
// has there: a content test holds each position to its name.
struct PrefabChild {
    std::size_t position;
    std::string_view name;

    // The child of `parent` at this position, or null.
    engine::GameObject* In(const engine::GameObject& parent) const {
        return parent.child(position);
    }
    engine::GameObject* In(const engine::GameObject* parent) const {
        return parent ? parent->child(position) : nullptr;
    }
};

// The component T of `object`, or null when there is no object or no such component.
template <typename T>
T* ComponentOf(const engine::GameObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace game
