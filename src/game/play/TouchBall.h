#pragma once

#include "engine/core/Behaviour.h"
#include "game/play/KeyAim.h"

namespace engine {
class Animator;
class Camera;
class Input;
}  // namespace engine

namespace game {

class Ball;
class TrayectoryNueva;

// Turns a touch, drag and release into one shot: the drag away from where the ball should
// fly sets the direction and strength; the release starts the golfer's swing, whose hit
// calls Lanzar. Keys and a gamepad aim the same shot without a pointer (KeyAim): the aim
// becomes the drag a pointer would make from the ball, and the confirm button is its release.
class TouchBall : public engine::Behaviour {
  public:
    static void Register();

    float pushForce = 10.0f;
    float minDistance = 0.2f;
    float maxDistance = 2.0f;
    engine::Camera* cam = nullptr;
    Ball* _ball = nullptr;
    TrayectoryNueva* _trayectory = nullptr;
    bool isDragging = false;
    engine::Vec2 startPoint;
    engine::Vec2 endPoint;
    engine::Vec2 direction;
    engine::Vec2 force;
    float distance = 0.0f;
    bool golpear = false;
    int powerPlayer = 20;

    // The hit: pushes the aimed shot.
    void Lanzar();

    void Start() override;
    void Update() override;

    // Aiming with keys or a gamepad is under way (the arrow follows it until confirmed).
    bool keyAiming() const { return keyAiming_; }
    const KeyAim& keyAim() const { return keyAim_; }

  private:
    // The pointer's events of this frame, while it is held or as it lets go.
    void PointerStep(const engine::PointerState& p);
    // `start`: where a drag that begins now starts (the press, when it came this frame).
    void DragStep(engine::Vec2 start, engine::Vec2 pointer);
    // The shared part of a drag and a key aim: the shot from startPoint to `end`.
    void AimTo(engine::Vec2 end);
    // A shot may be aimed now (the ball ready, the game running).
    bool CanAim() const;
    // Returns true while the key aim holds its shot back from the release.
    bool KeyAimStep(const engine::Input& input);
    void CancelKeyAim();
    bool keyAiming_ = false;
    KeyAim keyAim_;
    // A press that began on a button or panel belongs to the UI, not to a shot.
    bool pressOnUi_ = false;
    void Release();
    engine::Sequence MarcarGolpeHecho();
    // Taken on the first frame; null where the scene has none.
    engine::Animator* golferAnim_ = nullptr;
    engine::GameObject* marker_ = nullptr;  // the touch marker under "IconoToque"
};

}  // namespace game
