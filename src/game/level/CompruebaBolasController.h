#pragma once

#include <array>

#include "engine/core/Behaviour.h"

namespace engine {
class Image;
}

namespace game {

class Ball;

// The ball row of a hole: sets the hole's stock (its own balls, the owned extra ball and the
// balls rented for this run) once the store and the ball are there, and shows it as up to 8
// icons (child 0's children) that turn white as balls are used, the extra balls green.
class CompruebaBolasController : public engine::Behaviour {
  public:
    static void Register();
    static constexpr int kPlazas = 8;

    engine::GameObject* _bolas = nullptr;
    Ball* _ball = nullptr;
    bool bolaAsignada = false;
    int _numeroBolasCompradas = 0;
    int _numeroBolasTotales = 0;
    int _numeroTirosMax = 2;

    void CompruebaAsignarBola();

    void Start() override;
    void Update() override;

  private:
    void Redibujar();

    // The icons' images, found once when the stock is set; redrawn only when a ball is used
    // or given back.
    std::array<engine::Image*, kPlazas> iconos_{};
    int dibujadas_ = -1;
};

}  // namespace game
