/*
 * Registers gravity as a field of the component and, on Awake, hands it to the physics system's
 * world if there is such a system.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

void PhysicsSettings::Register() {
    Registry::Instance()
        .Type<PhysicsSettings>("PhysicsSettings")
        .Field("gravity", &PhysicsSettings::gravity);
}

void PhysicsSettings::Awake() {
    if (auto* system = world().GetSystem<PhysicsSystem>()) system->physics().SetGravity(gravity);
}

}  // namespace engine
