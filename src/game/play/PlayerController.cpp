/*
 * Links the golfer and the ground sensor to the shot. LanzarBola, registered by name, passes the
 * hit to the TouchBall found in Start, while CheckGround's trigger callbacks write the grounded
 * flag that the aiming code reads through the ball.
 */
#include "game/play/PlayerController.h"

#include "engine/content/Registry.h"
#include "game/play/Ball.h"
#include "game/play/TouchBall.h"
#include "game/state/DataManager.h"

namespace game {

void PlayerController::Register() {
    engine::Registry::Instance()
        .Type<PlayerController>("PlayerController")
        .Method("LanzarBola", &PlayerController::LanzarBola)
        .Method("SonidoBotarBolaIdle", &PlayerController::SonidoBotarBolaIdle);
}

void PlayerController::Start() {
    shot_ = FindObjectOfType<TouchBall>();
}

void PlayerController::LanzarBola() {
    if (!DataManager::Instance()) return;
    if (shot_) shot_->Lanzar();
}

void CheckGround::Register() {
    engine::Registry::Instance().Type<CheckGround>("CheckGround");
}

void CheckGround::Start() {
    _ball = gameObject().GetComponentInParent<Ball>();
}

void CheckGround::OnTriggerEnter(engine::GameObject& other) {
    if (_ball && other.CompareTag("Ground")) _ball->grounded = true;
}

// Repeats what entering does, so when the sensor leaves one of two overlapping Ground areas and
// the flag is cleared, the area it still touches sets it again.
void CheckGround::OnTriggerStay(engine::GameObject& other) {
    if (_ball && other.CompareTag("Ground")) _ball->grounded = true;
}

void CheckGround::OnTriggerExit(engine::GameObject& other) {
    if (_ball && other.CompareTag("Ground")) _ball->grounded = false;
}

}  // namespace game
