#include "engine/physics/PhysicsSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

bool Moved(Vec2 a, Vec2 b, float angleA, float angleB) {
    return std::fabs(a.x - b.x) > 1e-6f || std::fabs(a.y - b.y) > 1e-6f ||
           std::fabs(angleA - angleB) > 1e-4f;
}

// A touch that goes on is sent every step; most objects (ground, walls) have nothing to do
// with it, and the default hooks do nothing.
bool ListensForStay(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (c->HasHook(kStayHook)) return true;
    }
    return false;
}

}  // namespace

PhysicsSystem::PhysicsSystem(World& world) : world_(world) {}

PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::Install(World& world) {
    return world.AddSystem(std::make_unique<PhysicsSystem>(world));
}

std::uint64_t PhysicsSystem::Register(Collider2D& collider) {
    std::uint64_t serial = nextSerial_++;
    colliders_[serial] = &collider;
    return serial;
}

void PhysicsSystem::Unregister(std::uint64_t serial) {
    colliders_.erase(serial);
}

void PhysicsSystem::Register(Rigidbody2D& body) {
    bodies_.push_back(&body);
}

void PhysicsSystem::Unregister(Rigidbody2D& body) {
    std::erase(bodies_, &body);
}

void PhysicsSystem::SyncBodiesFromTransforms() {
    // Code that moved an object (a ball put back, a platform) teleports its body.
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->body() || !rb->isActiveAndEnabled()) continue;
        Transform& t = rb->transform();
        Vec2 p = t.position().xy();
        float a = t.rotation();
        if (Moved(p, rb->syncedPosition, a, rb->syncedAngle)) {
            // An object that does not turn with its body leaves the body's angle alone.
            physics_.SetTransform(rb->body(), p,
                                  rb->turnsObject ? a : physics_.GetAngle(rb->body()));
            rb->syncedPosition = p;
            rb->syncedAngle = a;
        }
    }
    for (auto& [serial, collider] : colliders_) {
        if (!collider->ownsBody()) continue;
        Transform& t = collider->transform();
        Vec2 p = t.position().xy();
        float a = t.rotation();
        if (Moved(p, collider->syncedPosition, a, collider->syncedAngle)) {
            physics_.SetTransform(collider->ownBody(), p, a);
            collider->syncedPosition = p;
            collider->syncedAngle = a;
        }
    }
}

void PhysicsSystem::SyncTransformsFromBodies() {
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->body() || !rb->isActiveAndEnabled() || rb->type() == BodyType::Static) continue;
        Transform& t = rb->transform();
        Vec2 p = physics_.GetPosition(rb->body());
        float a = physics_.GetAngle(rb->body());
        t.SetPosition({p, t.position().z});
        if (!rb->fixedRotation && rb->turnsObject) t.SetRotation(a);
        rb->syncedPosition = t.position().xy();
        rb->syncedAngle = t.rotation();
    }
}

void PhysicsSystem::FixedStep(float dt) {
    SyncBodiesFromTransforms();
    physics_.Step(dt);
    SyncTransformsFromBodies();
    // The list is ours: handlers may change the physics world freely. It is a member so that
    // its buffer is kept from step to step.
    physics_.TakeEvents(events_);
    for (const ContactEvent& e : events_)
        Dispatch(e);
}

void PhysicsSystem::Dispatch(const ContactEvent& e) {
    auto find = [this](std::uint64_t serial) -> GameObject* {
        auto it = colliders_.find(serial);
        if (it == colliders_.end()) return nullptr;
        GameObject& o = it->second->gameObject();
        return o.destroyed() ? nullptr : &o;
    };
    GameObject* a = find(e.a.shapeUserData);
    GameObject* b = find(e.b.shapeUserData);
    if (!a || !b) return;
    // Exit events still reach objects that were just switched off by a handler of this step;
    // the world's own rules keep inactive objects from running anything.
    auto send = [this, &e](GameObject& self, GameObject& other, bool swapped) {
        if (other.destroyed() || self.destroyed()) return;
        if (e.phase == ContactPhase::Stay && !ListensForStay(self)) return;
        if (e.isTrigger) {
            world_.SendToComponents(self, [&](Component& c) {
                switch (e.phase) {
                    case ContactPhase::Enter:
                        c.OnTriggerEnter(other);
                        break;
                    case ContactPhase::Stay:
                        c.OnTriggerStay(other);
                        break;
                    case ContactPhase::Exit:
                        c.OnTriggerExit(other);
                        break;
                }
            });
            return;
        }
        Collision collision{&other, swapped ? -e.relativeVelocity : e.relativeVelocity,
                            swapped ? -e.normal : e.normal, e.point};
        world_.SendToComponents(self, [&](Component& c) {
            switch (e.phase) {
                case ContactPhase::Enter:
                    c.OnCollisionEnter(collision);
                    break;
                case ContactPhase::Stay:
                    c.OnCollisionStay(collision);
                    break;
                case ContactPhase::Exit:
                    c.OnCollisionExit(collision);
                    break;
            }
        });
    };
    send(*a, *b, false);
    send(*b, *a, true);
}

}  // namespace engine
