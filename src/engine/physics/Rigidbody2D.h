#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/BodyDef.h"
#include "engine/physics/PhysicsIds.h"

namespace engine {

class PhysicsSystem;

// A physics body for its object. Colliders on the object and its children become its shapes.
// The body follows the object when code moves it, and the object follows the body after
// every step.
class Rigidbody2D : public Component {
  public:
    static void Register();

    // Content fields.
    std::string bodyType = "dynamic";  // "dynamic", "kinematic" or "static"
    float mass = 1.0f;                 // explicit mass of a dynamic body
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    float gravityScale = 1.0f;
    bool isBullet = false;
    bool fixedRotation = false;
    // False: the body turns in the physics world but its object keeps its own rotation, for
    // an object whose picture is turned by other means (the ball's animator spins it).
    bool turnsObject = true;
    float rollingResistance = 0.0f;  // units/s^2 while touching solid ground
    float rollingDrag = 0.0f;        // extra units/s^2 per unit/s of speed

    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    void AddImpulse(Vec2 impulse);
    BodyType type() const;
    // Switching to kinematic stops the body; back to dynamic it falls again.
    void SetType(BodyType type);
    bool isKinematic() const { return type() == BodyType::Kinematic; }

    BodyId body() const { return body_; }
    // Creates the body now if it does not exist yet (colliders call it when they wake first).
    BodyId EnsureBody();
    // The pose last written to or read from the body, to notice moves made by code.
    Vec2 syncedPosition;
    float syncedAngle = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    PhysicsSystem* system() const;
    BodyId body_;
};

BodyType ParseBodyType(const std::string& text);

}  // namespace engine
