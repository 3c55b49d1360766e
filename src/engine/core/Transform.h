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
//
// The world map is worked out on first use and kept until this object's local values, its
// parent or an ancestor's change: a frame asks for the same few objects' world positions many
// times, and deep hierarchies made every ask walk the whole chain. The local values are set
// only through the setters so that no change can leave a stale map behind.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    const Vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    float localRotation() const { return localRotation_; }  // degrees, counter-clockwise
    void SetLocalRotation(float deg);
    const Vec3& localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;  // world rotation in degrees
    void SetRotation(float worldDeg);
    Vec2 lossyScale() const;
    // The object's local x axis in world space, unit length.
    Vec2 right() const;
    // Rotates the object so that its local x axis points along `direction`.
    void SetRight(Vec2 direction);

    const Affine2& LocalToWorld() const;
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const;

    // Forgets the world map of this object and of everything under it. The setters and
    // reparenting call it; nothing else needs to.
    void Invalidate();

  private:
    // Brings the kept world values up to date with the local values and the parent's.
    void Refresh() const;

    GameObject& owner_;
    Vec3 localPosition_;
    float localRotation_ = 0.0f;
    Vec3 localScale_{1, 1, 1};

    // Kept world values. Whenever this object's are valid, its parent's are too, so
    // invalidation can stop at an object whose values are already stale.
    mutable Affine2 world_;
    mutable Affine2 worldInverse_;
    mutable float worldRotation_ = 0.0f;
    mutable float worldZ_ = 0.0f;
    mutable bool valid_ = false;
    mutable bool inverseValid_ = false;
};

}  // namespace engine
