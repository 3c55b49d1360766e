#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/RegisterAnim.h"
#include "engine/ui/support/UiWorld.h"

namespace engine::testing {

// The UI fixture world with animators.
struct AnimWorld : UiWorld {
    AnimWorld() {
        RegisterAnimComponents();
        AnimatorSystem::Install(world);
    }
    Animator& AnimatorOf(const std::string& path) {
        Animator* a = Get(path).GetComponent<Animator>();
        if (!a) throw std::runtime_error("no animator on " + path);
        return *a;
    }
};

// A scene with one canvas holding `objects` (a JSON list) as its children.
inline Json CanvasScene(const std::string& objects) {
    return Json::parse(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
        "children": )" +
                       objects + "}]}");
}

}  // namespace engine::testing
