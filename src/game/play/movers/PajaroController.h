#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Animator;
class AudioSource;
class Camera;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

// A bird perched in the scenery, if it appears at all (a chance of `numProbabilidad` in 4;
// always on "Level1.1" until a first hole is completed). When the ball enters its trigger
// area it takes off once: the take-off animation of child 0 plays through, then it flies off
// by its body's speed. Once it has left every camera's view it flies on for 3 s of real time
// and then stops for good.
class PajaroController : public engine::Behaviour {
  public:
    static void Register();

    int direccion = -1;
    float velocidadX = 0.0f;
    float velocidadY = 0.0f;
    int numProbabilidad = 0;
    bool bloqueado = false;
    engine::Rigidbody2D* rb2d = nullptr;
    bool frenando = false;
    int tipoAnimacion = 0;
    bool salirVolando = false;
    engine::Animator* anim = nullptr;

    // The scene where a new player always meets the bird.
    static constexpr const char* kEscenaSiempre = "Level1.1";

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::GameObject& other) override;
    void IniciarVueloPajaro();
    void CompruebaVisible();

  private:
    engine::Sequence FrenarPajaro();
    engine::AudioSource* sonido_ = nullptr;
    engine::SpriteRenderer* imagen_ = nullptr;
    std::vector<engine::Camera*> camaras_;
};

}  // namespace game
