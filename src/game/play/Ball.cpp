/*
 * Carries a shot from the hit to the next one. Push spends a ball and applies the force; Update
 * then waits until the swing has ended and the ball is slow and on the ground, and starts
 * CompruebaBolaParada, which either readies the next shot or reports the last ball. Water and lava
 * leave this path through OnTriggerEnter and ReiniciarBola, which bring the ball back to the
 * Respawn object. The flags comprobandoBolaParada and lavaTocada keep Update and the trigger from
 * starting either sequence twice.
 */
#include "game/play/Ball.h"

#include "engine/anim/Animator.h"
#include "engine/content/Registry.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/FollowCamera.h"
#include "engine/gfx/SpriteRenderer.h"
#include "game/play/BallChildren.h"
#include "game/state/DataManager.h"

namespace game {

using engine::Sequence;
using engine::Vec2;

void Ball::Register() {
    engine::Registry::Instance()
        .Type<Ball>("Ball")
        .Field("grounded", &Ball::grounded)
        .Field("desafioDiario", &Ball::desafioDiario)
        .Field("desafioDiarioPractica", &Ball::desafioDiarioPractica)
        .Field("tiros", &Ball::tiros)
        .Field("tirosMax", &Ball::tirosMax)
        .Field("tiroRealizado", &Ball::tiroRealizado)
        .Field("animacionGolpeHecha", &Ball::animacionGolpeHecha)
        .Field("hoyoHecho", &Ball::hoyoHecho)
        .Field("lavaTocada", &Ball::lavaTocada)
        .Field("comprobandoBolaParada", &Ball::comprobandoBolaParada)
        .Field("pausado", &Ball::pausado);
}

void Ball::Awake() {
    _rb2d = gameObject().GetComponent<engine::Rigidbody2D>();
    _col = gameObject().GetComponent<engine::CircleCollider2D>();
    _anim = gameObject().GetComponent<engine::Animator>();
    _trail = ComponentOf<engine::Trail>(BallChildren::kEstela.In(gameObject()));
    engine::GameObject* sounds = BallChildren::kSonidos.In(gameObject());
    _sonidoDisparo = ComponentOf<engine::AudioSource>(BallSoundChildren::kSonidoDisparo.In(sounds));
    _sonidoHit1 = ComponentOf<engine::AudioSource>(BallSoundChildren::kSonidoGolpe.In(sounds));
    _sonidoAgua = ComponentOf<engine::AudioSource>(Find("SonidoAgua"));
    _sonidoLava = ComponentOf<engine::AudioSource>(Find("SonidoLava"));
    picture_ = ComponentOf<engine::SpriteRenderer>(BallChildren::kImagen.In(gameObject()));
    splash_ = ComponentOf<engine::ParticleBurst>(BallChildren::kSalpicadura.In(gameObject()));
    golfer_ = Find("Personaje");
    golferAnim_ = ComponentOf<engine::Animator>(golfer_);
    respawn_ = Find("Respawn");
}

void Ball::Start() {
    camera_ = engine::Camera::Main(world());
    follow_ = FindObjectOfType<engine::FollowCamera>();
    if (!desafioDiario) return;
    if (DataManager* store = FindObjectOfType<DataManager>())
        desafioDiarioPractica = store->DevuelveDesafioDiarioPractica();
}

float Ball::Speed() const {
    return _rb2d ? _rb2d->velocity().Length() : 0.0f;
}

void Ball::Update() {
    if (_anim && _rb2d) _anim->SetFloat("VelX", _rb2d->velocity().x);
    // A ball in water or lava is not settled where it sank: it is put back first.
    if (tiroRealizado && animacionGolpeHecha && grounded && Speed() < kVelocidadParada &&
        !comprobandoBolaParada && !lavaTocada) {
        // Set before the sequence starts, so the following frames do not start a second check
        // during its waits.
        comprobandoBolaParada = true;
        StartSequence(CompruebaBolaParada());
    }
}

// Measures the speed twice, 0.1 real seconds apart, and settles the ball only if it is still slow
// and not gaining. Going from 0.03 to 0.05 is below the 0.1 limit, yet the gain of 0.02 exceeds
// 0.01, so the check gives up. Each way out clears comprobandoBolaParada, or Update could not
// check again.
Sequence Ball::CompruebaBolaParada() {
    const float before = Speed();
    co_await engine::WaitRealtime(0.1);
    // A ball that gains speed is creeping off an edge, not lying still: settling it there would
    // put "Respawn" where no ball stays, and one lost from there would come back and roll off
    // again for ever. The check runs again on a later frame.
    const bool creeping = Speed() > before + kAceleracionParada;
    if (!grounded || Speed() >= kVelocidadParada || hoyoHecho || lavaTocada || creeping) {
        comprobandoBolaParada = false;
        co_return;
    }
    // tiroRealizado and animacionGolpeHecha stay set in this branch, which is what lets Update
    // start the check again.
    if (tiros <= 0) {
        // The last ball stopped outside the hole. The check repeats while it lies there.
        pausado = true;
        if (reports_) reports_->UltimaBolaParada();
        comprobandoBolaParada = false;
        co_return;
    }
    // Clearing both flags ends the shot and keeps Update from checking until the next swing sets
    // them.
    tiroRealizado = false;
    animacionGolpeHecha = false;
    if (golfer_) {
        if (golferAnim_) {
            golferAnim_->SetBool("GolpeDebil", false);
            golferAnim_->SetBool("GolpeFuerte", false);
        }
        co_await engine::WaitRealtime(0.2);
        // Read after the wait, so the golfer goes to where the ball lies now.
        engine::Vec3 at = transform().position();
        golfer_->transform().SetPosition({at.x, at.y, golfer_->transform().position().z});
    }
    // From here on, water and lava return the ball to this spot rather than the previous one.
    if (respawn_) {
        engine::Vec3 at = transform().position();
        respawn_->transform().SetPosition({at.x, at.y, respawn_->transform().position().z});
    }
    comprobandoBolaParada = false;
}

// From a stock of 2 the first push leaves 1, the count that CalcularPuntuacion scores as an ace,
// so each hit must take exactly one ball.
void Ball::Push(Vec2 force) {
    tiroRealizado = true;
    if (_rb2d) _rb2d->AddImpulse(force);
    tiros -= 1;
    if (_sonidoDisparo) {
        _sonidoDisparo->SetPitch(world().random().Range(0.9f, 1.1f));
        _sonidoDisparo->Play();
    }
}

void Ball::AsignaHoyoHecho(bool valor) {
    // The flag and the pause are set before the report, so a listener reading them sees the hole
    // as done.
    hoyoHecho = valor;
    if (!valor) return;
    pausado = true;
    if (reports_) reports_->HoyoHecho();
}

void Ball::CaerEnHoyo(Vec2 fondo) {
    if (_rb2d) {
        // Kinematic: nothing pushes it out of the cup again, and it does not fall.
        _rb2d->SetType(engine::BodyType::Kinematic);
        _rb2d->SetVelocity({0, 0});
        _rb2d->SetAngularVelocity(0);
    }
    if (_trail) _trail->Clear();
    const float radius = _col ? _col->radius : 0.0f;
    // The position is the ball's centre, so it goes one radius above the floor: a floor at 1.0 and
    // a radius of 0.25 give 1.25.
    transform().SetPosition({fondo.x, fondo.y + radius, transform().position().z});
}

void Ball::AsignarNivelCompletado(bool) {
    if (reports_) reports_->HoyoHecho();
}

void Ball::DesactivateRb() {
    if (!_rb2d) return;
    _rb2d->SetVelocity({0, 0});
    // A ball stopped but left spinning would roll away from where it was put.
    _rb2d->SetAngularVelocity(0);
}

void Ball::CongelarPlayer() {
    if (_rb2d) {
        _rb2d->SetType(engine::BodyType::Kinematic);
        _rb2d->SetVelocity({0, 0});
    }
    if (_col) _col->SetEnabled(false);
}

// Also makes a ball held by CaerEnHoyo dynamic again; the velocity it had before is not restored.
void Ball::DescongelarPlayer() {
    if (_rb2d) _rb2d->SetType(engine::BodyType::Dynamic);
    if (_col) _col->SetEnabled(true);
}

void Ball::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.other || !collision.other->CompareTag("Ground") || lavaTocada) return;
    if (Speed() > 1.25f && _sonidoHit1) {
        _sonidoHit1->SetPitch(world().random().Range(0.85f, 1.15f));
        _sonidoHit1->Play();
    }
}

void Ball::SetPictureAlpha(float alpha) {
    if (picture_) picture_->color.a = alpha;
}

void Ball::OnTriggerEnter(engine::GameObject& other) {
    const bool agua = other.CompareTag("Agua");
    // A second liquid touched while sinking is ignored, or two ReiniciarBola sequences would run.
    if ((!agua && !other.CompareTag("Lava")) || lavaTocada) return;
    lavaTocada = true;
    SetPictureAlpha(0.0f);
    if (_trail) _trail->gameObject().SetActive(false);
    if (splash_) splash_->Play();
    if (engine::AudioSource* sound = agua ? _sonidoAgua : _sonidoLava) sound->Play();
    StartSequence(ReiniciarBola());
}

void Ball::VolverARespawn() {
    DesactivateRb();
    if (_trail) _trail->Clear();
    if (respawn_) {
        engine::Vec3 at = respawn_->transform().position();
        transform().SetPosition({at.x, at.y, transform().position().z});
    }
    // Cleared again after the move, so no streak joins the old place to the new one.
    if (_trail) _trail->Clear();
}

Sequence Ball::ReiniciarBola() {
    co_await engine::WaitRealtime(1.0);
    // The ball is moved while hidden, and lavaTocada falls last. The shot's flags stay set and its
    // ball stays spent, so Update then settles it at Respawn like any other shot.
    VolverARespawn();
    SetPictureAlpha(1.0f);
    if (_trail) _trail->gameObject().SetActive(true);
    lavaTocada = false;
}

Sequence Ball::EnfocarPlayer() {
    if (!golfer_) co_return;
    co_await engine::WaitScaled(1.25);
    if (!camera_) co_return;
    // Otherwise the follow camera would go on steering the camera away from the golfer.
    if (follow_) follow_->SetDriving(false);
    engine::Vec3 at = golfer_->transform().position();
    camera_->transform().SetPosition({at.x, at.y + 1.0f, camera_->transform().position().z});
    camera_->orthographicSize = 12.0f;
}

}  // namespace game
