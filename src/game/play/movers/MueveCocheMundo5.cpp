/*
 * Runs the car's loop as a handover between a sequence and the frame update through one flag,
 * destinoAlcanzado. While it is true Update does nothing; EsperarTiempo clears it after the wait,
 * and Update sets it on arrival, puts the car back and starts the next wait.
 */
#include "game/play/movers/MueveCocheMundo5.h"

#include "engine/content/Registry.h"
#include "game/play/movers/Escenario.h"

namespace game {

void MueveCocheMundo5::Register() {
    using M = MueveCocheMundo5;
    engine::Registry::Instance()
        .Type<M>("MueveCocheMundo5")
        .Field("speed", &M::speed)
        .Field("tiempoEsperar", &M::tiempoEsperar)
        .Field("_destino", &M::_destino)
        .Field("_posInicial", &M::_posInicial)
        .Field("destinoAlcanzado", &M::destinoAlcanzado);
}

void MueveCocheMundo5::Start() {
    engine::GameObject* padre = gameObject().parent();
    _destino = padre ? padre->child(0) : nullptr;
    _posInicial = transform().position();
    // If the car is itself child 0 it would be its own target and count as arrived at once, so
    // that case is treated as no destination.
    if (!_destino || _destino == &gameObject()) {
        _destino = nullptr;
        escenario::FaltaEnEscena(gameObject(), "destination (its parent's child 0)");
        return;
    }
    StartSequence(EsperarTiempo());
}

engine::Sequence MueveCocheMundo5::EsperarTiempo() {
    co_await engine::WaitRealtime(tiempoEsperar);
    destinoAlcanzado = false;
}

void MueveCocheMundo5::Update() {
    if (destinoAlcanzado || !_destino) return;
    const engine::Vec2 destino = _destino->transform().position().xy();
    const engine::Vec2 ahora =
        escenario::Acercar(transform().position().xy(), destino, speed * time().deltaTime);
    // Driving sets z to 0; the reset on arrival brings the recorded z back.
    transform().SetPosition({ahora, 0.0f});
    if (engine::Vec2::Distance(ahora, destino) < kLlegada) {
        destinoAlcanzado = true;
        transform().SetPosition(_posInicial);
        StartSequence(EsperarTiempo());
    }
}

}  // namespace game
