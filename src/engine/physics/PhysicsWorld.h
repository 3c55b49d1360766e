#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/BodyDef.h"
#include "engine/physics/ContactEvent.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/physics/ShapeDef.h"
#include "engine/physics/ShapeGeometry.h"
#include "engine/physics/ShapeOutline.h"

namespace engine {

// A self-contained 2D rigid-body world: bodies, shapes on them, and the contact events of each
// step. Knows nothing about game objects; owners are named by the 64-bit userData of bodies and
// shapes. All calls are made between steps (the solver never calls back into user code), so
// any of them is safe while handling events. Calls with a dead or null handle do nothing and
// getters then return zero values.
//
// Units: lengths in world units, angles in degrees, angular velocities in degrees/s.
class PhysicsWorld {
  public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit PhysicsWorld(Vec2 gravity = {0.0f, -9.81f});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void SetGravity(Vec2 gravity);
    Vec2 Gravity() const;

    // Advances the world by `dt` seconds (the engine uses fixed 0.02 s steps), applies rolling
    // resistance, and replaces the event list with this step's events. dt <= 0 does nothing
    // but clear the list.
    void Step(float dt);

    // The events of the last step: for every pair of touching shapes, Enter on the first step
    // they touch, Stay on every later one, Exit on the step after they separate or one of them
    // was switched off, destroyed, or its body disabled or changed type. The list is only
    // changed by Step and TakeEvents, so it may be walked while the world is changed.
    const std::vector<ContactEvent>& Events() const;
    // Hands the list over, leaving the world's empty.
    std::vector<ContactEvent> TakeEvents();
    // The same into `into` (its old contents are dropped), swapping buffers so that a caller
    // taking the events every step allocates nothing once both have grown.
    void TakeEvents(std::vector<ContactEvent>& into);

    // --- bodies
    BodyId CreateBody(const BodyDef& def);
    // Destroys the body and its shapes; their pairs report Exit after the next step.
    void DestroyBody(BodyId body);
    bool IsAlive(BodyId body) const;
    std::size_t BodyCount() const;
    std::vector<BodyId> Bodies() const;
    std::vector<ShapeId> Shapes(BodyId body) const;

    BodyType GetType(BodyId body) const;
    // Keeps position and angle. `zeroVelocity` stops the body as it switches (a kinematic body
    // otherwise keeps moving with its velocity).
    void SetType(BodyId body, BodyType type, bool zeroVelocity = false);

    Vec2 GetPosition(BodyId body) const;
    float GetAngle(BodyId body) const;
    void SetTransform(BodyId body, Vec2 position, float angle);
    void SetPosition(BodyId body, Vec2 position);
    Vec2 GetWorldCenter(BodyId body) const;

    Vec2 GetLinearVelocity(BodyId body) const;
    void SetLinearVelocity(BodyId body, Vec2 velocity);
    float GetAngularVelocity(BodyId body) const;
    void SetAngularVelocity(BodyId body, float degreesPerSecond);
    void ApplyLinearImpulse(BodyId body, Vec2 impulse);  // at the centre of mass
    void ApplyForce(BodyId body, Vec2 force);            // at the centre, for the next step

    float GetLinearDamping(BodyId body) const;
    void SetLinearDamping(BodyId body, float damping);
    float GetAngularDamping(BodyId body) const;
    void SetAngularDamping(BodyId body, float damping);
    float GetGravityScale(BodyId body) const;
    void SetGravityScale(BodyId body, float scale);
    bool IsFixedRotation(BodyId body) const;
    void SetFixedRotation(BodyId body, bool fixed);
    bool IsBullet(BodyId body) const;
    void SetBullet(BodyId body, bool bullet);
    bool IsAwake(BodyId body) const;
    void SetAwake(BodyId body, bool awake);
    bool IsBodyEnabled(BodyId body) const;
    void SetBodyEnabled(BodyId body, bool enabled);

    // Explicit mass (> 0), or back to density-based mass (<= 0). See BodyDef::mass.
    void SetMass(BodyId body, float mass);
    float GetMass(BodyId body) const;
    float GetInertia(BodyId body) const;  // about the centre of mass

    void SetRollingResistance(BodyId body, float resistance, float drag = 0.0f);
    void SetRestThreshold(BodyId body, float restSpeed, float restTime);
    // Whether the body touches a non-sensor shape now (the condition for rolling resistance).
    bool IsTouchingSolid(BodyId body) const;

    std::uint64_t GetBodyUserData(BodyId body) const;
    void SetBodyUserData(BodyId body, std::uint64_t userData);

    // --- shapes. On bad geometry or a dead body these return a null id, write the reason to
    // `error` when given, and log it.
    ShapeId AddCircle(BodyId body, const CircleGeometry& circle, const ShapeDef& def = {},
                      std::string* error = nullptr);
    ShapeId AddBox(BodyId body, const BoxGeometry& box, const ShapeDef& def = {},
                   std::string* error = nullptr);
    ShapeId AddPolygon(BodyId body, const PolygonGeometry& polygon, const ShapeDef& def = {},
                       std::string* error = nullptr);
    ShapeId AddChain(BodyId body, const ChainGeometry& chain, const ShapeDef& def = {},
                     std::string* error = nullptr);
    void DestroyShape(ShapeId shape);
    bool IsAlive(ShapeId shape) const;

    BodyId GetBody(ShapeId shape) const;
    ShapeKind GetKind(ShapeId shape) const;
    bool IsSensor(ShapeId shape) const;
    // A switched-off shape neither collides nor triggers; touching pairs report Exit.
    bool IsEnabled(ShapeId shape) const;
    void SetEnabled(ShapeId shape, bool enabled);
    float GetFriction(ShapeId shape) const;
    void SetFriction(ShapeId shape, float friction);
    float GetBounciness(ShapeId shape) const;
    void SetBounciness(ShapeId shape, float bounciness);
    std::uint64_t GetShapeUserData(ShapeId shape) const;
    void SetShapeUserData(ShapeId shape, std::uint64_t userData);

    // --- queries
    // Enabled shapes (sensors included) that contain the point, in id order. Chains enclose
    // nothing and never match.
    std::vector<ShapeId> OverlapPoint(Vec2 point) const;
    // The shape in world space, switched off or not.
    ShapeOutline GetShapeOutline(ShapeId shape) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
