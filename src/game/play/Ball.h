#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/gfx/ParticleBurst.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/play/BallReports.h"

namespace engine {
class Animator;
class Camera;
class FollowCamera;
class SpriteRenderer;
}  // namespace engine

namespace game {

class CheckGround;

// The golf ball: its stock of shots for the hole, the stop check that settles each shot,
// water and lava, its sounds, and the flags through which the shot input, the pause and the
// hole coordinate. One per level scene.
class Ball : public engine::Behaviour {
  public:
    static void Register();

    engine::Rigidbody2D* _rb2d = nullptr;
    engine::CircleCollider2D* _col = nullptr;
    engine::Trail* _trail = nullptr;
    // What the scene says of its level; the store's practice flag is copied on the first frame.
    bool desafioDiario = false;
    bool desafioDiarioPractica = false;
    engine::Animator* _anim = nullptr;
    engine::AudioSource* _sonidoDisparo = nullptr;
    engine::AudioSource* _sonidoHit1 = nullptr;
    engine::AudioSource* _sonidoAgua = nullptr;
    engine::AudioSource* _sonidoLava = nullptr;

    // Below this speed the ball counts as lying still.
    static constexpr float kVelocidadParada = 0.1f;
    // ...unless it gains more than this during the stop check's wait.
    static constexpr float kAceleracionParada = 0.01f;

    void Push(engine::Vec2 force);
    void AsignarTirosMax(int valor) { tiros = tirosMax = valor; }
    void SumarTiro(int valor) { tiros += valor; }
    void RestarTiro(int valor) { tiros -= valor; }
    int DevuelveTiros() const { return tiros; }
    int DevuelveTirosMax() const { return tirosMax; }
    void AsignaHoyoHecho(bool valor);
    // The hole has taken the ball: it lies still on the cup's floor (its lowest point at
    // `fondo`) and is held there, its trail cleared.
    void CaerEnHoyo(engine::Vec2 fondo);
    void AsignarNivelCompletado(bool valor);
    // Where the ball reports holes and its last ball; null for none (the level is absent).
    void AsignarReports(BallReports* reports) { reports_ = reports; }
    bool DevuelveHoyoHecho() const { return hoyoHecho; }
    // The shot input's release.
    void AsignarTiroRealizado(bool valor) { tiroRealizado = valor; }
    bool DevuelveTiroRealizado() const { return tiroRealizado; }
    // The end of the swing after the hit.
    void AsignarAnimacionGolpeHecha(bool valor) { animacionGolpeHecha = valor; }
    bool DevuelveAnimacionGolpeHecha() const { return animacionGolpeHecha; }
    void AsignarPausa(bool valor) { pausado = valor; }
    bool DevuelvePausado() const { return pausado; }
    bool DevuelveComprobandoBolaParada() const { return comprobandoBolaParada; }
    bool DevuelveGrounded() const { return grounded; }
    // In water or lava, until it is put back.
    bool DevuelveLavaTocada() const { return lavaTocada; }
    // Does nothing: DesactivateRb only stops the body, so there is nothing to switch back on.
    void ActivateRb() {}
    void DesactivateRb();
    void CongelarPlayer();
    void DescongelarPlayer();

    float Speed() const;
    // Puts the ball at "Respawn" with its trail cleared, as water, lava and the limits do.
    void VolverARespawn();

    engine::Sequence CompruebaBolaParada();
    engine::Sequence ReiniciarBola();
    engine::Sequence EnfocarPlayer();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::GameObject& other) override;

  private:
    // The ground sensor alone keeps `grounded`.
    friend class CheckGround;

    // The state of the shot, registered so that scenes may preset it and reports show it;
    // the ball alone writes it, others through the operations above.
    bool grounded = false;
    int tiros = 2;
    int tirosMax = 2;
    bool tiroRealizado = false;
    bool animacionGolpeHecha = false;
    bool hoyoHecho = false;
    bool lavaTocada = false;
    bool comprobandoBolaParada = false;
    bool pausado = false;

    void SetPictureAlpha(float alpha);
    BallReports* reports_ = nullptr;
    // Scene objects taken when the ball wakes; null where the scene has none.
    engine::GameObject* golfer_ = nullptr;
    engine::Animator* golferAnim_ = nullptr;
    engine::GameObject* respawn_ = nullptr;
    engine::SpriteRenderer* picture_ = nullptr;
    engine::ParticleBurst* splash_ = nullptr;
    // Taken on the first frame, for the close-up on the golfer.
    engine::Camera* camera_ = nullptr;
    engine::FollowCamera* follow_ = nullptr;
};

}  // namespace game
