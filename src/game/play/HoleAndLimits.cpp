/*
 * Handles what happens when the ball enters the hole's trigger or one of the side limits, and
 * places those limits when the level starts. Both triggers react only to objects tagged "Player"
 * and do nothing if no `Ball` was found at start. The hole reports its result to the ball, and a
 * limit asks the ball for that state before sending it back. Placement runs as a sequence because
 * one of its two branches waits before it reads the camera.
 */
#include "game/play/HoleAndLimits.h"

#include "engine/content/Registry.h"
#include "engine/gfx/Camera.h"
#include "game/play/Ball.h"
#include "game/play/CourseChildren.h"

namespace game {

void HoyoColliderController::Register() {
    engine::Registry::Instance()
        .Type<HoyoColliderController>("HoyoColliderController")
        .Field("hoyoHecho", &HoyoColliderController::hoyoHecho)
        .Field("profundidadCopa", &HoyoColliderController::profundidadCopa);
}

engine::Vec2 HoyoColliderController::FondoCopa() const {
    const engine::Vec3 at = transform().position();
    return {at.x, at.y - profundidadCopa};
}

void HoyoColliderController::Start() {
    _ball = FindObjectOfType<Ball>();
}

void HoyoColliderController::OnTriggerEnter(engine::GameObject& other) {
    // Entering is enough, however fast the ball goes.
    if (!other.CompareTag("Player") || !_ball || hoyoHecho) return;
    // Set before the ball is told, so another entry, even one during these calls, stops at the
    // check above.
    hoyoHecho = true;
    // A fast ball is taken as it crosses the mouth; the picture shows it in the cup, where the
    // score says it is, instead of rolling on.
    _ball->CaerEnHoyo(FondoCopa());
    _ball->AsignaHoyoHecho(true);
}

void LimiteCollider::Register() {
    engine::Registry::Instance().Type<LimiteCollider>("LimiteCollider");
}

void LimiteCollider::Start() {
    _ball = FindObjectOfType<Ball>();
}

// A ball whose hole is already done is left alone, so crossing a limit afterwards cannot pull it
// back out.
void LimiteCollider::OnTriggerEnter(engine::GameObject& other) {
    if (!other.CompareTag("Player") || !_ball || _ball->DevuelveHoyoHecho()) return;
    // The shot stays counted; the stop check settles it as usual.
    _ball->VolverARespawn();
}

void LimitesController::Register() {
    engine::Registry::Instance().Type<LimitesController>("LimitesController");
}

void LimitesController::Start() {
    // Both limits must be looked up before the sequence starts, since it gives up if either is
    // null.
    limiteIzq = LimitesChildren::kLimiteIzq.In(gameObject());
    limiteDer = LimitesChildren::kLimiteDer.In(gameObject());
    StartSequence(ColocarLimites());
}

namespace {

void SetX(engine::GameObject* limit, float x) {
    const engine::Vec3 p = limit->transform().position();
    limit->transform().SetPosition({x, p.y, p.z});
}

}  // namespace

engine::Sequence LimitesController::ColocarLimites() {
    engine::GameObject* confiner = Find(MapConfinerChildren::kPath);
    engine::GameObject* leftEdge = MapConfinerChildren::kBordeIzq.In(confiner);
    engine::GameObject* rightEdge = MapConfinerChildren::kBordeDer.In(confiner);
    if (!leftEdge || !rightEdge || !limiteIzq || !limiteDer) co_return;
    const float left = leftEdge->transform().position().x;
    const float right = rightEdge->transform().position().x;
    // One limit outside the confiner is enough to send both to the screen's edges. With edges at
    // -10 and 10, limits at -9 and 9 go to -10.6 and 10.6, while a left limit at -12 selects the
    // screen branch for the pair.
    if (limiteIzq->transform().position().x < left || limiteDer->transform().position().x > right) {
        co_await engine::WaitRealtime(0.2);
        engine::Camera* camera = engine::Camera::Main(world());
        // The limits are tested again because they may have changed during the wait; the screen
        // and camera are read only now, so the edges match the view at this moment.
        if (!camera || !limiteIzq || !limiteDer) co_return;
        const engine::Screen& screen = world().screen();
        const float screenLeft = camera->ScreenToWorldPoint({0, 0}).x;
        const float screenRight = camera
                                      ->ScreenToWorldPoint({static_cast<float>(screen.width),
                                                            static_cast<float>(screen.height)})
                                      .x;
        SetX(limiteIzq, screenLeft - kMargen);
        SetX(limiteDer, screenRight + kMargen);
    } else {
        SetX(limiteIzq, left - kMargen);
        SetX(limiteDer, right + kMargen);
    }
}

}  // namespace game
