#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

// What the scenery that moves by itself shares: the chance to appear, the move of a body by
// its speeds and the check that a picture is still seen.
namespace game::escenario {

// Draws 0 to 3; true when the draw is below `numProbabilidad`, so the object stays: 0 keeps
// none, 4 keeps all.
bool Aparece(engine::World& world, int numProbabilidad);

// The body's velocity is (velocidadX x direccion, velocidadY); for a direction of -1 or 1
// the object is mirrored to face it (the pictures face right).
void Mover(engine::Rigidbody2D& body, engine::Transform& transform, int direccion, float velocidadX,
           float velocidadY);

// Stops a mover's body for good: no velocity, and no longer moved by the physics.
void Parar(engine::Rigidbody2D* body);

// `from` moved towards `to` by at most `step`.
engine::Vec2 Acercar(engine::Vec2 from, engine::Vec2 to, float step);

// Every camera of the scene, taken once.
std::vector<engine::Camera*> Camaras(const engine::World& world);
// Whether any of the cameras sees some of the picture.
bool SeVe(const engine::SpriteRenderer& sprite, const std::vector<engine::Camera*>& camaras);

// Logs once why a mover stands still: the scene lacks what it needs.
void FaltaEnEscena(const engine::GameObject& mover, std::string_view que);

}  // namespace game::escenario
