#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/physics/ShapeDef.h"

namespace engine {

class PhysicsSystem;
class Rigidbody2D;

// A shape of the nearest Rigidbody2D on this object or above it; without one, the collider
// has a static body of its own. The shape is switched off while the collider is disabled or
// its object inactive.
class Collider2D : public Component {
  public:
    bool isTrigger = false;
    float friction = 0.4f;
    float bounciness = 0.0f;
    float density = 1.0f;
    // Times a rolling body's own slowing while it rolls on this shape.
    float rollingResistance = 1.0f;
    // A named surface of the physics system's table (PhysicsMaterial.h); when set, it gives
    // friction, bounciness and rolling resistance instead of the fields above.
    std::string material;
    Vec2 offset;

    ShapeId shape() const { return shape_; }
    GameObject* attachedBody() const;  // the object whose body carries the shape
    // Rebuilds the shape after its geometry fields changed.
    void Rebuild();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Where the collider's own static body should be (it follows its object).
    bool ownsBody() const { return ownBody_.value != 0; }
    BodyId ownBody() const { return ownBody_; }
    Vec2 syncedPosition;
    float syncedAngle = 0.0f;

  protected:
    // Adds this collider's geometry to `body`, mapping points from the collider's object
    // space to the body's space with `toBody`.
    virtual ShapeId AddShape(PhysicsSystem& system, BodyId body, const Affine2& toBody,
                             const ShapeDef& def) = 0;

  private:
    PhysicsSystem* system() const;
    void Create();
    void DestroyShape();

    ShapeId shape_;
    BodyId ownBody_;
    std::uint64_t serial_ = 0;
};

class CircleCollider2D : public Collider2D {
  public:
    static void Register();
    float radius = 0.5f;

  protected:
    ShapeId AddShape(PhysicsSystem& system, BodyId body, const Affine2& toBody,
                     const ShapeDef& def) override;
};

class BoxCollider2D : public Collider2D {
  public:
    static void Register();
    Vec2 size{1, 1};

  protected:
    ShapeId AddShape(PhysicsSystem& system, BodyId body, const Affine2& toBody,
                     const ShapeDef& def) override;
};

// A convex polygon of up to 8 points.
class PolygonCollider2D : public Collider2D {
  public:
    static void Register();
    std::vector<Vec2> points;

  protected:
    ShapeId AddShape(PhysicsSystem& system, BodyId body, const Affine2& toBody,
                     const ShapeDef& def) override;
};

// A chain of edges (open, or closed with `loop`): ground a ball rolls over without snagging.
class ChainCollider2D : public Collider2D {
  public:
    static void Register();
    std::vector<Vec2> points;
    bool loop = false;

  protected:
    ShapeId AddShape(PhysicsSystem& system, BodyId body, const Affine2& toBody,
                     const ShapeDef& def) override;
};

// Registers Rigidbody2D, the colliders and PhysicsSettings with the content registry.
void RegisterPhysicsComponents();

}  // namespace engine
