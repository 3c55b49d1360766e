#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A burst of particles thrown from the object when played; they fly, fall and fade on
// game time.
class ParticleBurst : public Component {
  public:
    static void Register();

    int count = 24;
    float speedMin = 1.0f;
    float speedMax = 3.0f;
    float direction = 90.0f;  // degrees; 0 is right
    float spread = 360.0f;    // degrees around the direction
    float lifetime = 0.8f;
    float sizeStart = 0.12f;  // world units
    float sizeEnd = 0.02f;
    Color colorStart = Color::White();
    Color colorEnd = Color::White().WithAlpha(0.0f);
    Vec2 gravity{0.0f, -6.0f};
    bool playOnAwake = false;
    int sortingLayer = 5;
    int order = 0;

    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0.0f;
    };

    void Play();
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Colour and size of a particle now.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    void Start() override;
    void Update() override;

  private:
    std::vector<Particle> particles_;
};

// A fading ribbon along the recent path of its object; nothing is recorded or drawn while
// the object is inactive.
class Trail : public Component {
  public:
    static void Register();

    float time = 0.35f;  // seconds a point of the path lives
    float widthStart = 0.2f;
    float widthEnd = 0.0f;
    Color colorStart = Color::White().WithAlpha(0.7f);
    Color colorEnd = Color::White().WithAlpha(0.0f);
    float minVertexDistance = 0.05f;
    int sortingLayer = 4;
    int order = 0;

    struct Point {
        Vec2 position;
        double born = 0.0;
    };
    void Clear() { points_.clear(); }
    const std::vector<Point>& points() const { return points_; }
    // 0 for a point just made, 1 for one about to vanish.
    float AgeOf(const Point& p) const;

    void OnEnable() override;
    void LateUpdate() override;

  private:
    std::vector<Point> points_;
};

}  // namespace engine
