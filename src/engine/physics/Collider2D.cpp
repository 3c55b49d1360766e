/*
 * Builds a collider's shape in the physics world and keeps it in step with the component's life.
 * OnEnable calls Create the first time; it picks the carrying body, works out the map from
 * collider space to body space, takes a serial from the physics system and lets the subclass's
 * AddShape supply the geometry. Later disabling and enabling switch the existing shape off and on.
 * Field changes reach the shape through Rebuild, which tears down and creates again.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Registers the fields shared by the collider types and returns the builder, so each Register can
// chain its own fields onto it.
template <typename T>
TypeBuilder<T> ColliderType(const std::string& name) {
    return Registry::Instance()
        .Type<T>(name)
        .template Field<bool>("isTrigger", &T::isTrigger)
        .template Field<float>("friction", &T::friction)
        .template Field<float>("bounciness", &T::bounciness)
        .template Field<float>("density", &T::density)
        .template Field<float>("rollingResistance", &T::rollingResistance)
        .template Field<std::string>("material", &T::material)
        .template Field<Vec2>("offset", &T::offset);
}

// The offset is added before the map, so it scales and turns with the object: point (1, 0) with
// offset (0.5, 0) under scale 2 lands at (3, 0).
std::vector<Vec2> MapPoints(const std::vector<Vec2>& points, Vec2 offset, const Affine2& m) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (Vec2 p : points)
        out.push_back(m.Apply(p + offset));
    return out;
}

// The larger of the two axis scales of a map, for circle radii.
float MaxScale(const Affine2& m) {
    return std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
}

}  // namespace

void CircleCollider2D::Register() {
    ColliderType<CircleCollider2D>("CircleCollider2D").Field("radius", &CircleCollider2D::radius);
}

void BoxCollider2D::Register() {
    ColliderType<BoxCollider2D>("BoxCollider2D").Field("size", &BoxCollider2D::size);
}

void PolygonCollider2D::Register() {
    ColliderType<PolygonCollider2D>("PolygonCollider2D")
        .Field("points", &PolygonCollider2D::points);
}

void ChainCollider2D::Register() {
    ColliderType<ChainCollider2D>("ChainCollider2D")
        .Field("points", &ChainCollider2D::points)
        .Field("loop", &ChainCollider2D::loop);
}

void RegisterPhysicsComponents() {
    Rigidbody2D::Register();
    CircleCollider2D::Register();
    BoxCollider2D::Register();
    PolygonCollider2D::Register();
    ChainCollider2D::Register();
    PhysicsSettings::Register();
}

PhysicsSystem* Collider2D::system() const {
    return world().GetSystem<PhysicsSystem>();
}

// Searches by the same rule as Create; with no Rigidbody2D found, the collider's own object stands
// for the static body.
GameObject* Collider2D::attachedBody() const {
    Rigidbody2D* rb = gameObject().GetComponentInParent<Rigidbody2D>();
    return rb ? &rb->gameObject() : &gameObject();
}

// Expects no shape to exist yet: OnEnable calls it only while serial_ is 0, and Rebuild calls
// DestroyShape first.
void Collider2D::Create() {
    PhysicsSystem* sys = system();
    if (!sys) return;
    BodyId body;
    Affine2 toBody;  // collider space -> body space
    if (Rigidbody2D* rb = gameObject().GetComponentInParent<Rigidbody2D>()) {
        body = rb->EnsureBody();
        // A body has position and angle but no scale, so its pose is taken at scale 1 and the
        // objects' scale stays in toBody, to be baked into the geometry.
        Affine2 bodyPose =
            Affine2::FromTRS(rb->transform().position().xy(), rb->transform().rotation(), {1, 1});
        toBody = bodyPose.Inverse() * transform().LocalToWorld();
    } else {
        // The static body takes over position and angle, which leaves only the scale for toBody.
        BodyDef def;
        def.type = BodyType::Static;
        def.position = transform().position().xy();
        def.angle = transform().rotation();
        def.userData = gameObject().id();
        ownBody_ = sys->physics().CreateBody(def);
        body = ownBody_;
        syncedPosition = def.position;
        syncedAngle = def.angle;
        Vec2 s = transform().lossyScale();
        toBody = Affine2::FromTRS({0, 0}, 0.0f, s);
    }
    if (!body) return;
    // Comes before AddShape because the shape carries the serial as its user data. A non-zero
    // serial also marks the collider as created, even if its geometry is then refused.
    serial_ = sys->Register(*this);
    ShapeDef def;
    def.isSensor = isTrigger;
    def.friction = friction;
    def.bounciness = bounciness;
    def.density = density;
    def.rollingResistance = rollingResistance;
    // A known material replaces these three values; density and the trigger flag still come from
    // the collider.
    if (!material.empty()) {
        if (const PhysicsMaterial* m = sys->materials().Find(material)) {
            def.friction = m->friction;
            def.bounciness = m->bounciness;
            def.rollingResistance = m->rollingResistance;
        } else {
            DebugLog("Collider on \"" + gameObject().name() + "\" names no known material \"" +
                     material + "\"; its own friction and bounciness are used");
        }
    }
    def.userData = serial_;
    shape_ = AddShape(*sys, body, toBody, def);
    if (!shape_)
        DebugLog("Collider on \"" + gameObject().name() + "\" has bad geometry and was left out");
}

// Resetting the ids makes a second call harmless and lets the next OnEnable create afresh.
void Collider2D::DestroyShape() {
    PhysicsSystem* sys = system();
    if (!sys) return;
    if (shape_) sys->physics().DestroyShape(shape_);
    if (ownBody_) sys->physics().DestroyBody(ownBody_);
    if (serial_) sys->Unregister(serial_);
    shape_ = {};
    ownBody_ = {};
    serial_ = 0;
}

// On a disabled collider this only tears down; the next OnEnable then builds from the current
// fields.
void Collider2D::Rebuild() {
    // Also when the first shape failed (a chain added before its points were set).
    const bool on = isActiveAndEnabled();
    DestroyShape();
    if (on) Create();
}

void Collider2D::OnEnable() {
    PhysicsSystem* sys = system();
    if (!sys) return;
    if (!serial_) {
        Create();
    } else {
        if (shape_) sys->physics().SetEnabled(shape_, true);
        if (ownBody_) sys->physics().SetBodyEnabled(ownBody_, true);
    }
}

// Shape, body and serial are kept, so enabling again needs no new geometry.
void Collider2D::OnDisable() {
    PhysicsSystem* sys = system();
    if (!sys) return;
    if (shape_) sys->physics().SetEnabled(shape_, false);
}

void Collider2D::OnDestroy() {
    DestroyShape();
}

ShapeId CircleCollider2D::AddShape(PhysicsSystem& system, BodyId body, const Affine2& toBody,
                                   const ShapeDef& def) {
    CircleGeometry g;
    // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 under scale (2, 3)
    // becomes 1.5.
    g.radius = radius * MaxScale(toBody);
    g.offset = toBody.Apply(offset);
    return system.physics().AddCircle(body, g, def);
}

ShapeId BoxCollider2D::AddShape(PhysicsSystem& system, BodyId body, const Affine2& toBody,
                                const ShapeDef& def) {
    // Corners are laid out around the centre from the half size: size (2, 1) gives x of -1 and 1,
    // y of -0.5 and 0.5.
    Vec2 h = size * 0.5f;
    PolygonGeometry g;
    g.vertices = MapPoints({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}, offset, toBody);
    return system.physics().AddPolygon(body, g, def);
}

ShapeId PolygonCollider2D::AddShape(PhysicsSystem& system, BodyId body, const Affine2& toBody,
                                    const ShapeDef& def) {
    PolygonGeometry g;
    g.vertices = MapPoints(points, offset, toBody);
    return system.physics().AddPolygon(body, g, def);
}

ShapeId ChainCollider2D::AddShape(PhysicsSystem& system, BodyId body, const Affine2& toBody,
                                  const ShapeDef& def) {
    ChainGeometry g;
    g.vertices = MapPoints(points, offset, toBody);
    g.loop = loop;
    return system.physics().AddChain(body, g, def);
}

}  // namespace engine
