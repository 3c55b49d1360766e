#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class World;

// Steps the physics world in the frame's fixed steps, keeps bodies and transforms in step,
// and hands contact and trigger events to the behaviours of both objects after the step.
class PhysicsSystem : public WorldSystem {
  public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;

    PhysicsWorld& physics() { return physics_; }
    // The surfaces colliders name by `material`: none until the game gives its own, before
    // its first scene.
    const PhysicsMaterials& materials() const { return materials_; }
    void SetMaterials(PhysicsMaterials materials) { materials_ = std::move(materials); }
    void FixedStep(float dt) override;

    // Colliders are known by a serial number carried in their shapes' user data, so that an
    // event of a collider destroyed meanwhile finds nothing.
    std::uint64_t Register(Collider2D& collider);
    void Unregister(std::uint64_t serial);
    // Bodies are known as they are made, so the steps need not search the world for them.
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);

    // Adds the system to the world; returns it.
    static PhysicsSystem& Install(World& world);

  private:
    void SyncBodiesFromTransforms();
    void SyncTransformsFromBodies();
    void Dispatch(const ContactEvent& event);

    World& world_;
    PhysicsWorld physics_;
    PhysicsMaterials materials_;
    std::unordered_map<std::uint64_t, Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<ContactEvent> events_;
    std::uint64_t nextSerial_ = 1;
};

}  // namespace engine
