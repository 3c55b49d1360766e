#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/SceneFiles.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/gfx/ScreenRect.h"
#include "engine/input/Input.h"
#include "engine/ui/RegisterUi.h"
#include "engine/ui/UISystem.h"

namespace engine::testing {

// A world with the UI system, a pointer and a scene built from JSON.
// The screen is the reference size, so one canvas unit is one pixel unless a test resizes.
struct UiWorld {
    World world;
    std::shared_ptr<Input> input = std::make_shared<Input>();

    UiWorld() {
        RegisterUiComponents();
        world.services().Set(input);
        world.screen() = {750, 1334};
        UISystem::Install(world);
    }

    void Load(const Json& scene) {
        world.SetSceneLoader([scene](World& w, const std::string& name) {
            SceneFiles(DefaultContentRoot()).BuildSceneJson(w, scene, name);
        });
        world.LoadSceneNow("fixture");
    }

    // One frame; pointer events fed before it belong to it.
    void Frame(double dt = Time::kHeadlessFrameStep) {
        world.Step(dt);
        world.EndFrame();
        input->BeginFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }

    GameObject& Get(const std::string& path) {
        GameObject* o = nullptr;
        for (const auto& obj : world.objects()) {
            if (obj->destroyed()) continue;
            if (obj->parent() == nullptr) {
                if (obj->name() == path) o = obj.get();
                auto slash = path.find('/');
                if (!o && slash != std::string::npos && obj->name() == path.substr(0, slash))
                    o = obj->FindChild(path.substr(slash + 1));
            }
            if (o) break;
        }
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
};

}  // namespace engine::testing
