#include "engine/anim/AnimatorSystem.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace engine {

AnimatorSystem& AnimatorSystem::Install(World& world) {
    if (AnimatorSystem* existing = world.GetSystem<AnimatorSystem>()) return *existing;
    return world.AddSystem(std::make_unique<AnimatorSystem>(world));
}

void AnimatorSystem::AfterUpdate() {
    const Time& time = world_.time();
    // The list is taken first: events may create or switch off animators; new ones start
    // next frame.
    const auto& members = world_.ComponentsOfType<Animator>();
    walk_.assign(members.begin(), members.end());
    for (engine::Component* member : walk_) {
        auto* animator = static_cast<Animator*>(member);
        if (!animator->isActiveAndEnabled()) continue;
        const bool realtime = animator->updateMode == Animator::UpdateMode::Realtime;
        animator->Advance(realtime ? time.unscaledDeltaTime : time.deltaTime);
    }
}

}  // namespace engine
