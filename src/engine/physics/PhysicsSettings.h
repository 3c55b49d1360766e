#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A scene's physics settings; the world keeps them until another scene sets its own.
class PhysicsSettings : public Component {
  public:
    static void Register();
    Vec2 gravity{0.0f, -9.81f};
    void Awake() override;
};

}  // namespace engine
