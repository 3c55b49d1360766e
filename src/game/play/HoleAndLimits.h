#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class Ball;

// The hole: a trigger area that ends the hole as soon as the ball enters it, and the cup the
// ball then lies in.
class HoyoColliderController : public engine::Behaviour {
  public:
    static void Register();
    Ball* _ball = nullptr;
    bool hoyoHecho = false;
    // How far below the hole's point the cup's floor lies.
    float profundidadCopa = 0.45f;
    // The middle of the cup's floor, in the world.
    engine::Vec2 FondoCopa() const;
    void Start() override;
    void OnTriggerEnter(engine::GameObject& other) override;
};

// A side limit of the course: a ball that crosses it goes back to its last resting point.
class LimiteCollider : public engine::Behaviour {
  public:
    static void Register();
    Ball* _ball = nullptr;
    void Start() override;
    void OnTriggerEnter(engine::GameObject& other) override;
};

// Places the two limits (`LimitesChildren`) just outside the camera's confiner, or just
// outside the screen when they were put outside the confiner.
class LimitesController : public engine::Behaviour {
  public:
    static void Register();
    engine::GameObject* limiteDer = nullptr;
    engine::GameObject* limiteIzq = nullptr;
    // How far outside the edge a limit goes.
    static constexpr float kMargen = 0.6f;
    void Start() override;

  private:
    engine::Sequence ColocarLimites();
};

}  // namespace game
