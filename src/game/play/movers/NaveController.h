#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Camera;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

// A ship that sails across the scenery by its body's speed, if it appears at all (a chance of
// `numProbabilidad` in 4). Once its picture (child 0) has left every camera's view it sails on
// for 20 s of real time and then stops for good.
class NaveController : public engine::Behaviour {
  public:
    static void Register();

    int direccion = -1;
    float velocidadX = 0.0f;
    float velocidadY = 0.0f;
    int numProbabilidad = 0;
    bool bloqueado = false;
    engine::Rigidbody2D* rb2d = nullptr;
    bool frenando = false;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void CompruebaVisible();

  private:
    engine::Sequence FrenarNave();
    engine::SpriteRenderer* imagen_ = nullptr;
    std::vector<engine::Camera*> camaras_;
};

}  // namespace game
