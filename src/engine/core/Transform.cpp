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

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Invalidate();
}

void Transform::SetLocalRotation(float deg) {
    localRotation_ = deg;
    Invalidate();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Invalidate();
}

void Transform::Invalidate() {
    if (!valid_) return;
    valid_ = false;
    inverseValid_ = false;
    for (GameObject* child : owner_.children())
        child->transform().Invalidate();
}

void Transform::Refresh() const {
    if (valid_) return;
    // The same sums and products, in the same order, as working each value out from the
    // root every time: kept values change no bit of any result.
    const Affine2 local =
        Affine2::FromTRS(localPosition_.xy(), localRotation_, {localScale_.x, localScale_.y});
    if (const GameObject* parent = owner_.parent()) {
        const Transform& p = parent->transform();
        p.Refresh();
        world_ = p.world_ * local;
        worldRotation_ = p.worldRotation_ + localRotation_;
        worldZ_ = localPosition_.z + p.worldZ_;
    } else {
        world_ = local;
        worldRotation_ = 0.0f + localRotation_;
        worldZ_ = localPosition_.z + 0.0f;
    }
    valid_ = true;
}

const Affine2& Transform::LocalToWorld() const {
    Refresh();
    return world_;
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    Refresh();
    if (!inverseValid_) {
        worldInverse_ = world_.Inverse();
        inverseValid_ = true;
    }
    return worldInverse_.Apply(world);
}

Vec3 Transform::position() const {
    Refresh();
    return {world_.tx, world_.ty, worldZ_};
}

void Transform::SetPosition(Vec3 world) {
    const GameObject* parent = owner_.parent();
    const Vec2 local = parent ? parent->transform().InverseTransformPoint(world.xy()) : world.xy();
    const float parentZ = parent ? parent->transform().position().z : 0.0f;
    SetLocalPosition({local.x, local.y, world.z - parentZ});
}

float Transform::rotation() const {
    Refresh();
    return worldRotation_;
}

void Transform::SetRotation(float worldDeg) {
    const GameObject* parent = owner_.parent();
    SetLocalRotation(worldDeg - (parent ? parent->transform().rotation() : 0.0f));
}

Vec2 Transform::lossyScale() const {
    Vec2 s{localScale_.x, localScale_.y};
    for (GameObject* p = owner_.parent(); p; p = p->parent()) {
        s.x *= p->transform().localScale_.x;
        s.y *= p->transform().localScale_.y;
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
