/*
 * Simulates two effects as plain lists of particles or path points, which are read out through
 * accessors. A burst appends in Play, then moves, ages and drops its particles in Update; a trail
 * appends and drops points in LateUpdate, by their time of birth. ColorOf, SizeOf and AgeOf turn
 * an age into a 0..1 share of the life.
 */
#include "engine/gfx/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void ParticleBurst::Register() {
    using P = ParticleBurst;
    Registry::Instance()
        .Type<P>("ParticleBurst")
        .Field("count", &P::count)
        .Field("speedMin", &P::speedMin)
        .Field("speedMax", &P::speedMax)
        .Field("direction", &P::direction)
        .Field("spread", &P::spread)
        .Field("lifetime", &P::lifetime)
        .Field("sizeStart", &P::sizeStart)
        .Field("sizeEnd", &P::sizeEnd)
        .Field("colorStart", &P::colorStart)
        .Field("colorEnd", &P::colorEnd)
        .Field("gravity", &P::gravity)
        .Field("playOnAwake", &P::playOnAwake)
        .Field("sortingLayer", &P::sortingLayer)
        .Field("order", &P::order)
        .Method("Play", &P::Play);
}

// Adds to the particles still flying. The cap of 1000 holds for one call, not for the whole list,
// and a negative count throws none.
void ParticleBurst::Play() {
    Vec2 origin = transform().position().xy();
    Random& random = world().random();
    int n = std::clamp(count, 0, 1000);
    for (int i = 0; i < n; ++i) {
        // Half the spread lies on each side: direction 90 with spread 60 gives 60 to 120 degrees.
        float angle = (direction + random.Range(-spread * 0.5f, spread * 0.5f)) * kDegToRad;
        float speed = random.Range(speedMin, speedMax);
        particles_.push_back({origin, {std::cos(angle) * speed, std::sin(angle) * speed}, 0.0f});
    }
}

void ParticleBurst::Start() {
    if (playOnAwake) Play();
}

void ParticleBurst::Update() {
    float dt = world().time().deltaTime;
    if (dt <= 0 || particles_.empty()) return;
    for (Particle& p : particles_) {
        // Velocity comes first, so the move already has this step's gravity: from rest, -6 over
        // 0.1 s gives -0.6 and a move of -0.06.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
}

Color ParticleBurst::ColorOf(const Particle& p) const {
    // A lifetime of zero or less counts as fully aged instead of dividing by it.
    return Lerp(colorStart, colorEnd, lifetime > 0 ? Clamp01(p.age / lifetime) : 1.0f);
}

float ParticleBurst::SizeOf(const Particle& p) const {
    return Lerp(sizeStart, sizeEnd, lifetime > 0 ? Clamp01(p.age / lifetime) : 1.0f);
}

void Trail::Register() {
    Registry::Instance()
        .Type<Trail>("Trail")
        .Field("time", &Trail::time)
        .Field("widthStart", &Trail::widthStart)
        .Field("widthEnd", &Trail::widthEnd)
        .Field("colorStart", &Trail::colorStart)
        .Field("colorEnd", &Trail::colorEnd)
        .Field("minVertexDistance", &Trail::minVertexDistance)
        .Field("sortingLayer", &Trail::sortingLayer)
        .Field("order", &Trail::order)
        .Method("Clear", &Trail::Clear);
}

void Trail::OnEnable() {
    // A path from before the trail was switched off would draw a line across the jump.
    points_.clear();
}

void Trail::LateUpdate() {
    const double now = world().time().gameTime;
    // Expiry runs before the distance test, so a resting object gets a new point once its last one
    // has gone.
    std::erase_if(points_, [&](const Point& p) { return now - p.born > time; });
    Vec2 here = transform().position().xy();
    if (points_.empty() || Vec2::Distance(points_.back().position, here) >= minVertexDistance) {
        points_.push_back({here, now});
    }
}

float Trail::AgeOf(const Point& p) const {
    return time > 0 ? Clamp01(static_cast<float>((world().time().gameTime - p.born) / time)) : 1.0f;
}

}  // namespace engine
