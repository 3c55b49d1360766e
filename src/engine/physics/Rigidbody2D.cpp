/*
 * Ties a component to one body in the world's PhysicsSystem: settings loaded from JSON become a
 * BodyDef, and later calls are forwarded through the body's handle. EnsureBody makes the body and
 * registers the component, after which the system's fixed steps copy position and angle both ways.
 * Damping, gravity scale and rolling values are read only at that moment, so changing those fields
 * later does not reach the live body. Disabling keeps the body but switches it off; destruction
 * removes it.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/content/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

BodyType ParseBodyType(const std::string& text) {
    if (text == "kinematic") return BodyType::Kinematic;
    if (text == "static") return BodyType::Static;
    // Any other text, even "Static" with a capital, gives a dynamic body.
    return BodyType::Dynamic;
}

void Rigidbody2D::Register() {
    Registry::Instance()
        .Type<Rigidbody2D>("Rigidbody2D")
        .Custom(
            "bodyType",
            [](Rigidbody2D& rb, const Json& j, LoadContext& ctx) {
                std::string t;
                FieldCodec<std::string>::Read(t, j, ctx);
                // Checked here because ParseBodyType would quietly turn a misspelling into
                // dynamic.
                if (t != "dynamic" && t != "kinematic" && t != "static") {
                    ctx.Fail("expected \"dynamic\", \"kinematic\" or \"static\"");
                }
                rb.bodyType = t;
            },
            [](const Rigidbody2D& rb) { return Json(rb.bodyType); })
        .Field("mass", &Rigidbody2D::mass)
        .Field("linearDamping", &Rigidbody2D::linearDamping)
        .Field("angularDamping", &Rigidbody2D::angularDamping)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("isBullet", &Rigidbody2D::isBullet)
        .Field("fixedRotation", &Rigidbody2D::fixedRotation)
        .Field("turnsObject", &Rigidbody2D::turnsObject)
        .Field("rollingResistance", &Rigidbody2D::rollingResistance)
        .Field("rollingDrag", &Rigidbody2D::rollingDrag);
}

PhysicsSystem* Rigidbody2D::system() const {
    return world().GetSystem<PhysicsSystem>();
}

BodyId Rigidbody2D::EnsureBody() {
    if (body_) return body_;
    PhysicsSystem* sys = system();
    // Nothing is stored without a system, so a later call tries again.
    if (!sys) return {};
    BodyDef def;
    def.type = ParseBodyType(bodyType);
    def.position = transform().position().xy();
    def.angle = transform().rotation();
    def.linearDamping = linearDamping;
    def.angularDamping = angularDamping;
    def.gravityScale = gravityScale;
    def.fixedRotation = fixedRotation;
    def.bullet = isBullet;
    // Zero leaves the mass to the shapes' densities; only a dynamic body gets the explicit one.
    def.mass = def.type == BodyType::Dynamic ? mass : 0.0f;
    def.rollingResistance = rollingResistance;
    def.rollingDrag = rollingDrag;
    def.userData = gameObject().id();
    body_ = sys->physics().CreateBody(def);
    sys->Register(*this);
    // Matches the transform the body was made from, so the next sync sees no move and does not
    // teleport it.
    syncedPosition = def.position;
    syncedAngle = def.angle;
    return body_;
}

void Rigidbody2D::Awake() {
    EnsureBody();
}

void Rigidbody2D::OnEnable() {
    if (PhysicsSystem* sys = system(); sys && body_) sys->physics().SetBodyEnabled(body_, true);
}

void Rigidbody2D::OnDisable() {
    // Syncing skips a disabled component, so an object moved meanwhile has its body teleported at
    // the first fixed step after it is enabled again.
    if (PhysicsSystem* sys = system(); sys && body_) sys->physics().SetBodyEnabled(body_, false);
}

void Rigidbody2D::OnDestroy() {
    if (PhysicsSystem* sys = system(); sys && body_) {
        sys->physics().DestroyBody(body_);
        // The system holds a raw pointer to this component, which must be gone before the
        // component is.
        sys->Unregister(*this);
    }
    body_ = {};
}

Vec2 Rigidbody2D::velocity() const {
    PhysicsSystem* sys = system();
    return sys ? sys->physics().GetLinearVelocity(body_) : Vec2{};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (PhysicsSystem* sys = system()) sys->physics().SetLinearVelocity(body_, v);
}

float Rigidbody2D::angularVelocity() const {
    PhysicsSystem* sys = system();
    return sys ? sys->physics().GetAngularVelocity(body_) : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (PhysicsSystem* sys = system()) sys->physics().SetAngularVelocity(body_, degreesPerSecond);
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
    if (PhysicsSystem* sys = system()) sys->physics().ApplyLinearImpulse(body_, impulse);
}

BodyType Rigidbody2D::type() const {
    PhysicsSystem* sys = system();
    // The live body decides, since SetType leaves the `bodyType` text as it was; the text answers
    // only while there is no body.
    return sys && body_ ? sys->physics().GetType(body_) : ParseBodyType(bodyType);
}

void Rigidbody2D::SetType(BodyType type) {
    PhysicsSystem* sys = system();
    if (!sys || !body_) return;
    // Going kinematic also stops the body, which would otherwise keep moving at its old velocity.
    sys->physics().SetType(body_, type, type == BodyType::Kinematic);
    // A body created kinematic with `mass` 2 was given 0, so the 2 is applied once it turns
    // dynamic.
    if (type == BodyType::Dynamic) sys->physics().SetMass(body_, mass);
}

}  // namespace engine
