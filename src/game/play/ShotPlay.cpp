/*
 * Answers questions about the shot from the ball's state and plays shots as scripted pointer
 * events. DragFor turns an angle and a strength into a world pull, and Drag feeds its points one
 * by one to the caller's press. The state queries are false when there is no ball.
 */
#include "game/play/ShotPlay.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "game/play/Ball.h"
#include "game/play/HoleAndLimits.h"
#include "game/play/ShotRules.h"
#include "game/play/TouchBall.h"

namespace game {

using engine::InputScript;
using engine::Vec2;

Ball* ShotPlay::ball() const {
    return world_.FindObjectOfType<Ball>();
}

TouchBall* ShotPlay::touch() const {
    return world_.FindObjectOfType<TouchBall>();
}

HoyoColliderController* ShotPlay::hole() const {
    return world_.FindObjectOfType<HoyoColliderController>();
}

bool ShotPlay::CanShoot() const {
    const Ball* b = ball();
    // These cover the ball tests of TouchBall::CanAim and add the lava one. Keep the two in step,
    // or a drag may be fed that the shot input ignores.
    return b && !b->DevuelveTiroRealizado() && !b->DevuelveComprobandoBolaParada() &&
           !b->DevuelvePausado() && !b->DevuelveLavaTocada() && b->DevuelveGrounded() &&
           b->DevuelveTiros() > 0 && b->Speed() < Ball::kVelocidadParada;
}

bool ShotPlay::Holed() const {
    const Ball* b = ball();
    return b && b->DevuelveHoyoHecho();
}

bool ShotPlay::OutOfBalls() const {
    const Ball* b = ball();
    return b && b->DevuelveTiros() <= 0 && b->DevuelvePausado() &&
           b->Speed() < Ball::kVelocidadParada;
}

bool ShotPlay::Settled() const {
    const Ball* b = ball();
    return b && !b->DevuelveTiroRealizado() && !b->DevuelveComprobandoBolaParada();
}

Vec2 ShotPlay::DragFor(float angleDeg, float effective) {
    // At angle 0 and effective drag 2 the pull is (-3, 0); CalcularTiro divides its length by the
    // same scale and gets 2 back.
    const float a = angleDeg * engine::kDegToRad;
    // The pull goes away from the flight.
    return Vec2{-std::cos(a), -std::sin(a)} * (effective * kEscalaArrastre);
}

const engine::Camera& ShotPlay::MainCamera() const {
    const engine::Camera* camera = engine::Camera::Main(world_);
    if (!camera) throw std::runtime_error("the scene has no main camera");
    return *camera;
}

void ShotPlay::Drag(Vec2 worldDrag, const Press& press, bool release) const {
    // The shot input reads the camera in its update, before the follow camera moves it, so the
    // camera as it stands between frames is the one that turns each point back.
    auto at = [&](InputScript::Action action, Vec2 point) {
        press(action, MainCamera().WorldToScreenPoint(point));
    };
    // Taken once, before the first press runs a frame, so a camera that moves during the drag does
    // not shift its world points.
    const Vec2 start = MainCamera().transform().position().xy();
    at(InputScript::Action::Down, start);
    // A pull 3 units long puts the moves at 1, 2 and 3 units, so the last one already stands where
    // the release will be.
    for (int step = 1; step <= 3; ++step)
        at(InputScript::Action::Move, start + worldDrag * (static_cast<float>(step) / 3.0f));
    if (release) at(InputScript::Action::Up, start + worldDrag);
}

}  // namespace game
