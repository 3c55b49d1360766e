/*
 * Building blocks for tests that drive a PhysicsWorld directly: makers for a ground chain, a ball
 * and a sensor box, filters over the events of the last step, and helpers that advance time in
 * fixed steps. The makers return body and shape ids as a Made, and the shape ids are what the
 * filters take. Each maker gives the shape the body's userData plus one, so the defaults stay
 * apart as 100/101, 200/201 and 300/301. Events have to be read before the next step is taken.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace physics_test {

inline constexpr float kStep = 0.02f;
inline constexpr float kBallRadius = 0.25f;

struct Made {
    engine::BodyId body;
    engine::ShapeId shape;
};

// Flat two-sided chain ground at y = 0 from x0 to x1 with vertices every `spacing`.
inline Made MakeGround(engine::PhysicsWorld& world, float x0 = -50.0f, float x1 = 50.0f,
                       float spacing = 10.0f, std::uint64_t userData = 100) {
    engine::BodyDef bd;
    bd.userData = userData;
    Made m;
    m.body = world.CreateBody(bd);
    engine::ChainGeometry chain;
    // The small margin keeps the last vertex when repeated adding rounds x just past x1. The
    // defaults give 11 vertices; a spacing that does not divide the length ends the chain short of
    // x1. The spacing must be above zero for the loop to end.
    for (float x = x0; x <= x1 + 1e-3f; x += spacing)
        chain.vertices.push_back({x, 0.0f});
    engine::ShapeDef sd;
    sd.userData = userData + 1;
    m.shape = world.AddChain(m.body, chain, sd);
    return m;
}

// The golf ball: dynamic bullet circle of mass 1.
inline Made MakeBall(engine::PhysicsWorld& world, engine::Vec2 position,
                     std::uint64_t userData = 200, float rollingResistance = 0.0f) {
    engine::BodyDef bd;
    bd.type = engine::BodyType::Dynamic;
    bd.position = position;
    bd.bullet = true;
    bd.mass = 1.0f;
    bd.rollingResistance = rollingResistance;
    bd.userData = userData;
    Made m;
    m.body = world.CreateBody(bd);
    engine::ShapeDef sd;
    sd.userData = userData + 1;
    m.shape = world.AddCircle(m.body, {kBallRadius, {}}, sd);
    return m;
}

// A static sensor box.
inline Made MakeSensor(engine::PhysicsWorld& world, engine::Vec2 center, engine::Vec2 half,
                       std::uint64_t userData = 300) {
    engine::BodyDef bd;
    bd.position = center;
    bd.userData = userData;
    Made m;
    m.body = world.CreateBody(bd);
    engine::ShapeDef sd;
    sd.isSensor = true;
    sd.userData = userData + 1;
    m.shape = world.AddBox(m.body, {half, {}, 0.0f}, sd);
    return m;
}

// Either shape may be side a or side b of the event, so both orders are tried.
inline bool Involves(const engine::ContactEvent& e, engine::ShapeId x, engine::ShapeId y) {
    return (e.a.shape == x && e.b.shape == y) || (e.a.shape == y && e.b.shape == x);
}

// The event of the last step for the pair, if any (there is at most one per pair).
inline std::optional<engine::ContactEvent> EventOf(const engine::PhysicsWorld& world,
                                                   engine::ShapeId x, engine::ShapeId y) {
    std::optional<engine::ContactEvent> found;
    for (const engine::ContactEvent& e : world.Events()) {
        if (Involves(e, x, y)) found = e;
    }
    return found;
}

inline std::vector<engine::ContactEvent> EventsOfShape(const engine::PhysicsWorld& world,
                                                       engine::ShapeId shape) {
    std::vector<engine::ContactEvent> out;
    for (const engine::ContactEvent& e : world.Events()) {
        if (e.a.shape == shape || e.b.shape == shape) out.push_back(e);
    }
    return out;
}

inline void StepSeconds(engine::PhysicsWorld& world, float seconds) {
    // Adding 0.5 rounds to the nearest count, since the division may land just under a whole
    // number: 1.5 s gives 75 steps.
    int steps = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < steps; ++i)
        world.Step(kStep);
}

// Drops the ball onto the ground and lets it settle.
inline void Settle(engine::PhysicsWorld& world) {
    StepSeconds(world, 1.5f);
}

}  // namespace physics_test
