#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// The golfer: its swing animations call LanzarBola at the moment of the hit.
class PlayerController : public engine::Behaviour {
  public:
    static void Register();

    void LanzarBola();
    // Bound by the golfer's idle animation; nothing happens.
    void SonidoBotarBolaIdle() {}

    void Start() override;

  private:
    class TouchBall* shot_ = nullptr;  // taken on the first frame
};

// The ball's ground sensor: a trigger area on a child of the ball.
class CheckGround : public engine::Behaviour {
  public:
    static void Register();

    class Ball* _ball = nullptr;

    void Start() override;
    void OnTriggerEnter(engine::GameObject& other) override;
    void OnTriggerStay(engine::GameObject& other) override;
    void OnTriggerExit(engine::GameObject& other) override;
};

}  // namespace game
