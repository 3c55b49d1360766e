#include "game/Registration.h"

#include "game/frontend/RegisterFrontend.h"
#include "game/level/CheckPause.h"
#include "game/level/CompruebaPuntuacionController.h"
#include "game/level/GameControl.h"
#include "game/play/Ball.h"
#include "game/play/HoleAndLimits.h"
#include "game/play/PlayerController.h"
#include "game/play/TouchBall.h"
#include "game/play/TrayectoryNueva.h"
#include "game/state/DataManager.h"

namespace game {

void RegisterGame() {
    DataManager::Register();
    Ball::Register();
    TouchBall::Register();
    PlayerController::Register();
    CheckGround::Register();
    TrayectoryNueva::Register();
    Trayectory::Register();
    HoyoColliderController::Register();
    LimiteCollider::Register();
    LimitesController::Register();
    GameControl::Register();
    CompruebaPuntuacionController::Register();
    CompruebaPuntuacionesController::Register();
    CheckPause::Register();
    RegisterFrontend();
}

}  // namespace game
