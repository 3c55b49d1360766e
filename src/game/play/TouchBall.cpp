#include "game/play/TouchBall.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/content/Registry.h"
#include "engine/gfx/Camera.h"
#include "engine/input/Input.h"
#include "engine/ui/UIRaycast.h"
#include "game/play/Ball.h"
#include "game/play/CourseChildren.h"
#include "game/play/ShotRules.h"
#include "game/play/TrayectoryNueva.h"
#include "game/state/DataManager.h"

namespace game {

using engine::Vec2;

void TouchBall::Register() {
    engine::Registry::Instance()
        .Type<TouchBall>("TouchBall")
        .Field("pushForce", &TouchBall::pushForce)
        .Field("minDistance", &TouchBall::minDistance)
        .Field("maxDistance", &TouchBall::maxDistance)
        .Field("isDragging", &TouchBall::isDragging)
        .Field("startPoint", &TouchBall::startPoint)
        .Field("endPoint", &TouchBall::endPoint)
        .Field("direction", &TouchBall::direction)
        .Field("force", &TouchBall::force)
        .Field("distance", &TouchBall::distance)
        .Field("golpear", &TouchBall::golpear)
        .Field("powerPlayer", &TouchBall::powerPlayer);
}

void TouchBall::Start() {
    if (DataManager* store = FindObjectOfType<DataManager>()) {
        powerPlayer = store->DevuelvePowerPlayer();
        maxDistance = DistanciaMaxima(maxDistance, powerPlayer);
    }
    cam = engine::Camera::Main(world());
    _ball = FindObjectOfType<Ball>();
    _trayectory = FindObjectOfType<TrayectoryNueva>();
    golferAnim_ = ComponentOf<engine::Animator>(Find("Personaje"));
    marker_ = IconoToqueChildren::kMarcador.In(Find(IconoToqueChildren::kPath));
    if (_ball) _ball->DesactivateRb();
}

void TouchBall::Update() {
    engine::Input* input = world().services().Get<engine::Input>();
    // The keys aim while a shot can be aimed; under the pause they walk the panel.
    if (input && time().timeScale != 0.0f && (keyAiming_ || CanAim()))
        input->TakeDirections(time().frameCount);
    if (input && input->pointer().pressed) {
        PointerStep(input->pointer());
        return;
    }
    // A late frame may bring the drag's last moves with its release: the shot goes where the
    // finger left the screen, as it would have with a frame between them. A release on its
    // own shoots what the arrow showed.
    if (input) {
        const engine::PointerState& p = input->pointer();
        if (p.upThisFrame && (p.draggedThisFrame || p.downThisFrame)) PointerStep(p);
    }
    isDragging = false;
    pressOnUi_ = false;
    if (input && KeyAimStep(*input)) return;
    Release();
}

void TouchBall::PointerStep(const engine::PointerState& p) {
    // The pointer takes the aim over; a press on a button must not fire the keys' shot.
    if (keyAiming_) CancelKeyAim();
    if (p.downThisFrame) pressOnUi_ = !engine::RaycastAll(world(), p.downPosition).empty();
    if (pressOnUi_) return;
    // A slow frame may bring the press and the first moves together: the drag still starts
    // where the finger went down.
    if (CanAim()) DragStep(p.downThisFrame ? p.downPosition : p.position, p.position);
}

bool TouchBall::CanAim() const {
    if (!_ball) return false;
    // A frozen game (the pause holds time at 0) takes no shot.
    if (_ball->DevuelveTiroRealizado() || _ball->DevuelveTiros() <= 0 || _ball->DevuelvePausado() ||
        time().timeScale == 0.0f)
        return false;
    if (_ball->DevuelveComprobandoBolaParada() || !_ball->DevuelveGrounded()) return false;
    return _ball->Speed() < Ball::kVelocidadParada;
}

bool TouchBall::KeyAimStep(const engine::Input& input) {
    if (time().timeScale == 0.0f) {
        // Paused: the aim waits as it is, and keys held over the pause count afresh after it.
        keyAim_.ResetHolds();
        return keyAiming_;
    }
    if (!CanAim()) {
        if (keyAiming_) CancelKeyAim();
        return false;
    }
    // A drag's shot is the release's to take.
    if (!keyAiming_ && golpear) return false;
    keyAim_.SetLimits(minDistance, maxDistance);
    const bool wasAiming = keyAiming_;
    const bool confirm = input.pressed(engine::Button::Confirm);
    const bool active = keyAim_.Update(input, time().unscaledDeltaTime);
    // Only a new press starts an aim: keys still held from before a drag do not take it over.
    // A confirm before any aim only shows where the shot would go.
    const bool asked = input.analog().stick || input.analog().power ||
                       input.pressed(engine::Button::Left) ||
                       input.pressed(engine::Button::Right) || input.pressed(engine::Button::Up) ||
                       input.pressed(engine::Button::Down);
    if (!wasAiming && !confirm && !(active && asked)) return false;
    keyAiming_ = true;
    if (!cam) return true;
    startPoint = _ball->transform().position().xy();
    AimTo(keyAim_.DragEnd(startPoint));
    if (!wasAiming || !confirm || !golpear) return true;
    keyAiming_ = false;  // the confirm is the release
    return false;
}

void TouchBall::CancelKeyAim() {
    keyAiming_ = false;
    keyAim_.ResetHolds();
    golpear = false;
    if (_trayectory) _trayectory->Hide();
}

void TouchBall::DragStep(Vec2 start, Vec2 pointer) {
    if (!cam) return;
    if (!isDragging) {
        startPoint = cam->ScreenToWorldPoint(start);
        if (marker_) {
            marker_->transform().SetPosition({startPoint, 0.0f});
            marker_->SetActive(true);
        }
    }
    isDragging = true;
    AimTo(cam->ScreenToWorldPoint(pointer));
}

void TouchBall::AimTo(Vec2 end) {
    endPoint = end;
    const Tiro tiro = CalcularTiro(startPoint, endPoint, pushForce, minDistance, maxDistance);
    distance = tiro.distance;
    direction = tiro.direction;
    force = tiro.force;
    if (!tiro.golpear) {
        golpear = false;
        if (_trayectory) _trayectory->Hide();
        return;
    }
    golpear = true;
    if (!_trayectory) return;
    _trayectory->Show();
    const float angle =
        std::atan2(endPoint.y - startPoint.y, endPoint.x - startPoint.x) * 180.0f / engine::kPi;
    _trayectory->UpdateTrayectory(maxDistance * pushForce, angle, distance, maxDistance);
}

void TouchBall::Release() {
    if (golpear) {
        if (_ball) _ball->AsignarTiroRealizado(true);
        if (_trayectory) _trayectory->Hide();
        if (golferAnim_) {
            golferAnim_->SetBool(
                distance * pushForce < kFuerzaGolpeFuerte ? "GolpeDebil" : "GolpeFuerte", true);
        }
    }
    if (marker_) marker_->SetActive(false);
}

void TouchBall::Lanzar() {
    if (_ball) _ball->Push(force);
    golpear = false;
    StartSequence(MarcarGolpeHecho());
}

engine::Sequence TouchBall::MarcarGolpeHecho() {
    co_await engine::WaitRealtime(0.5);
    if (_ball) _ball->AsignarAnimacionGolpeHecha(true);
}

}  // namespace game
