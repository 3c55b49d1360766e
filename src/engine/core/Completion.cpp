/*
 * Pairs a callback with its starter's lifetime token, which is tested before the starter pointer
 * is followed.
 */
#include "engine/core/Completion.h"

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

Completion::Completion(const Component& starter, std::function<void()> call)
    : starter_(&starter), lifetime_(starter.Lifetime()), call_(std::move(call)) {}

bool Completion::Complete() {
    // Emptied before the call, so a nested Complete returns false.
    std::function<void()> call = std::exchange(call_, nullptr);
    if (!call || lifetime_.expired() || starter_->gameObject().destroyed()) return false;
    call();
    return true;
}

}  // namespace engine
