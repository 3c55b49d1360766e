#pragma once

// The inside of PhysicsWorld, shared by the files that implement it one concern each: the
// world and its step (PhysicsWorld.cpp), bodies, shapes, contacts and queries. Only those
// files include it; Box2D types go no further.

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/physics/ContactTracker.h"
#include "engine/physics/HandlePool.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RollingResistance.h"

namespace engine {
namespace physics_impl {

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

inline b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            return b2_dynamicBody;
    }
    return b2_staticBody;
}

inline BodyType FromB2(b2BodyType type) {
    switch (type) {
        case b2_staticBody:
            return BodyType::Static;
        case b2_kinematicBody:
            return BodyType::Kinematic;
        case b2_dynamicBody:
            return BodyType::Dynamic;
    }
    return BodyType::Static;
}

inline bool NonNegative(float v) {
    return Finite(v) && v >= 0.0f;
}

// The solver asserts on bad values (or, without asserts, goes wrong quietly), so they are
// refused at the door. Returns `ok`; logs a refusal.
bool Accept(bool ok, const char* what);

struct ShapeRecord {
    BodyId body;
    ShapeKind kind = ShapeKind::Circle;
    ShapeDef def;
    bool closed = true;
    // Cloned into the body's fixtures while enabled. A two-sided chain is two one-sided
    // chains back to back, so each side keeps the seam-free one-sided collision.
    std::array<std::unique_ptr<b2Shape>, 2> prototypes;
    std::array<b2Fixture*, 2> fixtures{};
};

struct BodyRecord {
    b2Body* body = nullptr;
    std::uint64_t userData = 0;
    float explicitMass = 0.0f;
    RollingParams rolling;
    RollingState rollingState;
    std::vector<ShapeId> shapes;
};

// Where a bullet body was before the step, so that sensors it passed clean through within
// the step can still be reported (the solver only looks for sensors at whole steps).
struct SweepStart {
    b2Body* body = nullptr;
    b2Transform transform;
};

// Accessors resolve their handle once and hand the live record (BodyRecord, ShapeRecord or
// b2Body) to `f`, a function or a member of the record, with `args`. A dead or null handle
// skips `f` and reads as the zero value of its result, as PhysicsWorld.h promises.
template <typename Record, typename F, typename... Args>
auto With(Record* record, F&& f, Args&&... args) {
    using Result = std::remove_cvref_t<std::invoke_result_t<F, Record&, Args...>>;
    if constexpr (std::is_void_v<Result>) {
        if (record) std::invoke(std::forward<F>(f), *record, std::forward<Args>(args)...);
    } else {
        if (!record) return Result{};
        return Result(std::invoke(std::forward<F>(f), *record, std::forward<Args>(args)...));
    }
}

// The same for a change that is made only with a `valid` value. Refusals are logged, but only
// for a live handle: a stale one stays quiet.
template <typename Record, typename F, typename... Args>
void WithValid(Record* record, bool valid, const char* what, F&& f, Args&&... args) {
    if (record && Accept(valid, what)) {
        std::invoke(std::forward<F>(f), *record, std::forward<Args>(args)...);
    }
}

}  // namespace physics_impl

struct PhysicsWorld::Impl {
    using BodyRecord = physics_impl::BodyRecord;
    using ShapeRecord = physics_impl::ShapeRecord;

    // Only records; the world is never changed from inside the step.
    class Listener : public b2ContactListener {
      public:
        explicit Listener(Impl& impl) : impl_(impl) {}
        void BeginContact(b2Contact* contact) override;
        void EndContact(b2Contact* contact) override;

      private:
        Impl& impl_;
    };

    explicit Impl(Vec2 gravity);
    ~Impl();

    BodyRecord* Body(BodyId id) { return bodies.Find(id.value); }
    const BodyRecord* Body(BodyId id) const { return bodies.Find(id.value); }
    ShapeRecord* Shape(ShapeId id) { return shapes.Find(id.value); }
    const ShapeRecord* Shape(ShapeId id) const { return shapes.Find(id.value); }
    b2Body* B2(BodyId id) const {
        const BodyRecord* r = Body(id);
        return r ? r->body : nullptr;
    }

    // Box2D keeps a uintptr_t beside each body and fixture: the handle itself where that
    // holds its 64 bits, else (the browser's 32-bit build) the handle's place in `handles`,
    // which only grows while the world lives.
    std::uintptr_t Tag(std::uint64_t handle) {
        if constexpr (sizeof(std::uintptr_t) >= sizeof(std::uint64_t)) {
            return static_cast<std::uintptr_t>(handle);
        } else {
            handles.push_back(handle);
            return static_cast<std::uintptr_t>(handles.size() - 1);
        }
    }
    std::uint64_t Untag(std::uintptr_t tag) const {
        if constexpr (sizeof(std::uintptr_t) >= sizeof(std::uint64_t)) {
            return tag;
        } else {
            return tag < handles.size() ? handles[tag] : 0;
        }
    }
    ShapeId ShapeOf(b2Fixture& f) const { return ShapeId{Untag(f.GetUserData().pointer)}; }
    BodyId BodyOf(b2Body& b) const { return BodyId{Untag(b.GetUserData().pointer)}; }
    std::vector<std::uint64_t> handles;

    // --- the step (PhysicsWorld.cpp)
    void ApplyRollingToAll(float dt);

    // --- bodies (PhysicsBodies.cpp)
    // The solver recomputes mass from densities whenever fixtures or the type change;
    // this puts an explicit mass back on top, keeping the shapes' distribution.
    static void ApplyMass(BodyRecord& record);
    static float CentroidalInertia(const b2Body& body) {
        const b2Vec2 c = body.GetLocalCenter();
        return std::max(0.0f, body.GetInertia() - body.GetMass() * b2Dot(c, c));
    }
    static bool TouchingSolid(const b2Body& body) {
        for (const b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) {
            const b2Contact* c = edge->contact;
            if (c->IsTouching() && !c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor()) {
                return true;
            }
        }
        return false;
    }
    // The rolling factor of the solid surfaces the body touches (the largest where it touches
    // several, so a ball on the seam of sand and grass is held by the sand); none in flight.
    std::optional<float> SurfaceRolling(const b2Body& body) const;

    // --- shapes (PhysicsShapes.cpp)
    void CreateFixtures(ShapeId id, ShapeRecord& shape, b2Body* body);
    // Removing the fixture ends its contacts, which reports them to the listener.
    static void DestroyFixtures(ShapeRecord& shape);
    template <typename F>
    static void ForEachFixture(ShapeRecord& shape, F&& f) {
        for (b2Fixture* fixture : shape.fixtures) {
            if (fixture) f(*fixture);
        }
    }
    ShapeId Fail(const std::string& message, std::string* error) const;
    ShapeId AddShape(BodyId bodyId, ShapeKind kind, std::unique_ptr<b2Shape> front,
                     std::unique_ptr<b2Shape> back, const ShapeDef& def, bool closed,
                     std::string* error);

    // --- contacts (PhysicsContacts.cpp)
    ContactSide SideOf(b2Fixture* fixture) const;
    // Contacts between a sleeping body and a static one are not looked at, so a shape that
    // appears (or a static body that moves) onto a resting body would go unnoticed until
    // something else woke it. Wake whatever the fixture may now touch.
    void WakeOverlapping(b2Fixture& fixture);
    void WakeOverlapping(b2Body& body);
    void RecordSweepStarts();
    // A fast bullet can cross a thin sensor between two steps without ever overlapping it at
    // a step. Such a crossing is found by testing the path at intervals shorter than the
    // moving shape, and reported as a touch that began and ended within the step.
    void ReportSensorsPassedThrough();

    b2World world;
    Listener listener;
    ContactTracker tracker;
    HandlePool<BodyRecord> bodies;
    HandlePool<ShapeRecord> shapes;
    std::vector<ContactEvent> events;
    std::vector<physics_impl::SweepStart> sweepStarts;
};

}  // namespace engine
