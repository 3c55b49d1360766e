/*
 * Small stateless helpers for moving scenery: a random chance to appear, setting and stopping a
 * body's velocity, stepping towards a point, and testing whether a sprite is in view. Callers
 * fetch the cameras with Camaras and pass that list to SeVe.
 */
#include "game/play/movers/Escenario.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Rigidbody2D.h"

namespace game::escenario {

bool Aparece(engine::World& world, int numProbabilidad) {
    return world.random().Range(0, 4) < numProbabilidad;
}

void Mover(engine::Rigidbody2D& body, engine::Transform& transform, int direccion, float velocidadX,
           float velocidadY) {
    body.SetVelocity({velocidadX * static_cast<float>(direccion), velocidadY});
    // Another direction, such as 0, keeps the last facing; using it as the scale would flatten the
    // object.
    if (direccion == -1 || direccion == 1) {
        transform.SetLocalScale({static_cast<float>(direccion), 1.0f, transform.localScale().z});
    }
}

void Parar(engine::Rigidbody2D* body) {
    if (!body) return;
    body->SetVelocity({0.0f, 0.0f});
    body->SetType(engine::BodyType::Kinematic);
}

engine::Vec2 Acercar(engine::Vec2 from, engine::Vec2 to, float step) {
    const engine::Vec2 gap = to - from;
    const float distance = gap.Length();
    // Returns the target itself, so a step never overshoots, and avoids dividing by zero. With a
    // gap of 5 and a step of 2, the move below covers 0.4 of the gap.
    if (distance <= step || distance == 0.0f) return to;
    return from + gap * (step / distance);
}

std::vector<engine::Camera*> Camaras(const engine::World& world) {
    return world.FindObjectsOfType<engine::Camera>();
}

bool SeVe(const engine::SpriteRenderer& sprite, const std::vector<engine::Camera*>& camaras) {
    engine::Vec2 lo, hi;
    sprite.WorldBounds(lo, hi);
    for (const engine::Camera* camara : camaras) {
        // Null and disabled cameras count as seeing nothing, so an empty list gives false.
        if (camara && camara->isActiveAndEnabled() && camara->Sees(lo, hi)) return true;
    }
    return false;
}

void FaltaEnEscena(const engine::GameObject& mover, std::string_view que) {
    engine::DebugLog(mover.name() + " stands still: the scene gives it no " + std::string(que));
}

}  // namespace game::escenario
