/*
 * Draws once at wake-up whether the ship stays, then drives its body on each physics step until
 * bloqueado is set. A timer started in Start watches the view and begins the delayed stop;
 * frenando marks that stop as pending while the ship still moves.
 */
#include "game/play/movers/NaveController.h"

#include "engine/content/Registry.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/play/movers/Escenario.h"

namespace game {

void NaveController::Register() {
    using N = NaveController;
    engine::Registry::Instance()
        .Type<N>("NaveController")
        .Field("direccion", &N::direccion)
        .Field("velocidadX", &N::velocidadX)
        .Field("velocidadY", &N::velocidadY)
        .Field("numProbabilidad", &N::numProbabilidad)
        .Field("bloqueado", &N::bloqueado)
        .Field("frenando", &N::frenando);
}

void NaveController::Awake() {
    if (!escenario::Aparece(world(), numProbabilidad)) Destroy(gameObject());
}

void NaveController::Start() {
    rb2d = gameObject().GetComponent<engine::Rigidbody2D>();
    if (!rb2d) escenario::FaltaEnEscena(gameObject(), "body");
    if (engine::GameObject* imagen = gameObject().child(0))
        imagen_ = imagen->GetComponent<engine::SpriteRenderer>();
    camaras_ = escenario::Camaras(world());
    // The first check comes after 5 s, which gives a ship placed outside the view time to sail in
    // before it counts as gone.
    InvokeRepeating(
        "CompruebaVisible", [this] { CompruebaVisible(); }, 5.0, 0.1);
}

void NaveController::FixedUpdate() {
    if (bloqueado || !rb2d) return;
    escenario::Mover(*rb2d, transform(), direccion, velocidadX, velocidadY);
}

void NaveController::CompruebaVisible() {
    if (!imagen_ || frenando || escenario::SeVe(*imagen_, camaras_)) return;
    // Set before the wait: the check goes on meanwhile, and without the flag each tick would start
    // another stop. It is not cleared, so coming back into view does not call the stop off.
    frenando = true;
    StartSequence(FrenarNave());
}

engine::Sequence NaveController::FrenarNave() {
    co_await engine::WaitRealtime(20.0);
    // Without this the next FixedUpdate would drive the body again after Parar.
    bloqueado = true;
    escenario::Parar(rb2d);
    CancelInvoke("CompruebaVisible");
}

}  // namespace game
