#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// A 2D affine map: world = linear * local + translation.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1;  // columns (a, b) and (c, d)
    float tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyLinear(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2 operator*(const Affine2& o) const;
    Affine2 Inverse() const;
    float Determinant() const { return a * d - b * c; }
    static Affine2 FromTRS(Vec2 position, float rotationDeg, Vec2 scale);
};

// Position, rotation about the axis facing the viewer, and scale of an object relative to
// its parent. Depth (z) is kept but does not take part in the 2D map.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition;
    float localRotation = 0.0f;  // degrees, counter-clockwise
    Vec3 localScale{1, 1, 1};

    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;  // world rotation in degrees
    void SetRotation(float worldDeg);
    Vec2 lossyScale() const;
    // The object's local x axis in world space, unit length.
    Vec2 right() const;
    // Rotates the object so that its local x axis points along `direction`.
    void SetRight(Vec2 direction);

    Affine2 LocalToWorld() const;
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }

  private:
    float ParentRotation() const;
    float ParentZ() const;

    GameObject& owner_;
};

}  // namespace engine
