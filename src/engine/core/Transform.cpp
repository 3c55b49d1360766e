#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

Affine2 Affine2::operator*(const Affine2& o) const {
    Affine2 r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

Affine2 Affine2::Inverse() const {
    float det = Determinant();
    if (std::fabs(det) < 1e-12f) return Affine2{};  // a collapsed map has no inverse
    float inv = 1.0f / det;
    Affine2 r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine2 Affine2::FromTRS(Vec2 position, float rotationDeg, Vec2 scale) {
    // Most objects are not turned: cos and sin of +0 are exactly 1 and +0, so skipping them
    // changes no bit (a -0 still goes through them, for the sign of its zero).
    float cs = 1.0f;
    float sn = 0.0f;
    if (rotationDeg != 0.0f || std::signbit(rotationDeg)) {
        const float rad = rotationDeg * kDegToRad;
        cs = std::cos(rad);
        sn = std::sin(rad);
    }
    Affine2 m;
    m.a = cs * scale.x;
    m.b = sn * scale.x;
    m.c = -sn * scale.y;
    m.d = cs * scale.y;
    m.tx = position.x;
    m.ty = position.y;
    return m;
}

Affine2 Transform::LocalToWorld() const {
    Affine2 local =
        Affine2::FromTRS(localPosition.xy(), localRotation, {localScale.x, localScale.y});
    GameObject* parent = owner_.parent();
    return parent ? parent->transform().LocalToWorld() * local : local;
}

float Transform::ParentRotation() const {
    GameObject* parent = owner_.parent();
    return parent ? parent->transform().rotation() : 0.0f;
}

float Transform::ParentZ() const {
    // The parent's world z as its position() sums it, without its whole position.
    GameObject* parent = owner_.parent();
    if (!parent) return 0.0f;
    const Transform& t = parent->transform();
    return t.localPosition.z + t.ParentZ();
}

Vec3 Transform::position() const {
    Affine2 m = LocalToWorld();
    return {m.tx, m.ty, localPosition.z + ParentZ()};
}

void Transform::SetPosition(Vec3 world) {
    GameObject* parent = owner_.parent();
    Vec2 local = parent ? parent->transform().InverseTransformPoint(world.xy()) : world.xy();
    localPosition = {local.x, local.y, world.z - ParentZ()};
}

float Transform::rotation() const {
    return ParentRotation() + localRotation;
}

void Transform::SetRotation(float worldDeg) {
    localRotation = worldDeg - ParentRotation();
}

Vec2 Transform::lossyScale() const {
    Vec2 s{localScale.x, localScale.y};
    for (GameObject* p = owner_.parent(); p; p = p->parent()) {
        s.x *= p->transform().localScale.x;
        s.y *= p->transform().localScale.y;
    }
    return s;
}

Vec2 Transform::right() const {
    // As in FromTRS: an unturned object's axis is exactly (1, +0) without cos and sin.
    const float deg = rotation();
    if (deg == 0.0f && !std::signbit(deg)) return {1.0f, 0.0f};
    const float rad = deg * kDegToRad;
    return {std::cos(rad), std::sin(rad)};
}

void Transform::SetRight(Vec2 direction) {
    if (direction.LengthSquared() < 1e-12f) return;
    SetRotation(std::atan2(direction.y, direction.x) * kRadToDeg);
}

}  // namespace engine
