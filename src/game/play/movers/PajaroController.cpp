/*
 * Keeps the bird still until the player enters its trigger, then runs three things side by side:
 * FixedUpdate moves the body, one timer switches the animation from take-off to flight, and
 * another watches for the bird leaving the view. The flags link them: salirVolando opens the
 * movement, frenando marks the stop as pending and bloqueado ends the movement.
 */
#include "game/play/movers/PajaroController.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Registry.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/play/movers/Escenario.h"
#include "game/state/DataManager.h"

namespace game {

void PajaroController::Register() {
    using P = PajaroController;
    engine::Registry::Instance()
        .Type<P>("PajaroController")
        .Field("direccion", &P::direccion)
        .Field("velocidadX", &P::velocidadX)
        .Field("velocidadY", &P::velocidadY)
        .Field("numProbabilidad", &P::numProbabilidad)
        .Field("bloqueado", &P::bloqueado)
        .Field("frenando", &P::frenando)
        .Field("tipoAnimacion", &P::tipoAnimacion)
        .Field("salirVolando", &P::salirVolando);
}

void PajaroController::Awake() {
    if (world().activeSceneName() == kEscenaSiempre) {
        const DataManager* store = DataManager::Instance();
        // A missing store counts as a new player: the draw below is skipped and the bird stays.
        if (!store || !store->DevuelvePrimerNivelCompletado()) return;
    }
    if (!escenario::Aparece(world(), numProbabilidad)) Destroy(gameObject());
}

void PajaroController::Start() {
    rb2d = gameObject().GetComponent<engine::Rigidbody2D>();
    if (!rb2d) escenario::FaltaEnEscena(gameObject(), "body");
    sonido_ = gameObject().GetComponent<engine::AudioSource>();
    camaras_ = escenario::Camaras(world());
    if (engine::GameObject* imagen = gameObject().child(0)) {
        anim = imagen->GetComponent<engine::Animator>();
        imagen_ = imagen->GetComponentInChildren<engine::SpriteRenderer>(true);
    }
    if (!anim) escenario::FaltaEnEscena(gameObject(), "animation on its child 0");
    // Zero asks for a random kind; a value preset in the scene is kept.
    if (tipoAnimacion == 0) tipoAnimacion = world().random().Range(1, 3);
    if (anim) anim->SetInt("Tipo", tipoAnimacion);
}

void PajaroController::OnTriggerEnter(engine::GameObject& other) {
    if (!other.CompareTag("Player") || salirVolando) return;
    // Blocks a second take-off, which would start both timers again, and lets FixedUpdate move the
    // body from the next physics step.
    salirVolando = true;
    if (anim) anim->SetBool("IniciaVuelo", true);
    if (sonido_ && !sonido_->isPlaying()) sonido_->Play();
    InvokeRepeating(
        "IniciarVueloPajaro", [this] { IniciarVueloPajaro(); }, 0.01, 0.01);
    // Once it is away the bird needs no body: it stops for good out of sight, as a ship does.
    InvokeRepeating(
        "CompruebaVisible", [this] { CompruebaVisible(); }, 5.0, 0.1);
}

void PajaroController::IniciarVueloPajaro() {
    // The state is tested before the time because another state's time may already be past 1. A
    // normalised time of 1 is one full play: at 0.6 the timer just tries again 0.01 s later.
    if (!anim || !anim->IsInState("Pajaro_iniciaVuelo") || anim->normalizedTime() < 1.0f) return;
    anim->SetBool("Volando", true);
    CancelInvoke("IniciarVueloPajaro");
}

void PajaroController::FixedUpdate() {
    if (!salirVolando || bloqueado || !rb2d) return;
    escenario::Mover(*rb2d, transform(), direccion, velocidadX, velocidadY);
}

void PajaroController::CompruebaVisible() {
    if (!imagen_ || frenando || escenario::SeVe(*imagen_, camaras_)) return;
    frenando = true;
    StartSequence(FrenarPajaro());
}

engine::Sequence PajaroController::FrenarPajaro() {
    co_await engine::WaitRealtime(3.0);
    bloqueado = true;
    escenario::Parar(rb2d);
    CancelInvoke("CompruebaVisible");
}

}  // namespace game
