/*
 * Flies an object from a start to an end point over and over, each run lowered by a random whole
 * offset. Start picks the first path, and Update moves along it while destinoAlcanzado is false.
 * On arrival Update sets that flag, returns the object to the start, picks the next path and
 * begins a wait that clears the flag again.
 */
#include "game/play/movers/EstrellaFugazController.h"

#include "engine/content/Registry.h"
#include "game/play/movers/Escenario.h"

namespace game {

void EstrellaFugazController::Register() {
    using E = EstrellaFugazController;
    engine::Registry::Instance()
        .Type<E>("EstrellaFugazController")
        .Field("speed", &E::speed)
        .Field("tiempoEsperarInicio", &E::tiempoEsperarInicio)
        .Field("tiempoEsperarFinal", &E::tiempoEsperarFinal)
        .Field("_posInicialEstrellas", &E::_posInicialEstrellas)
        .Field("_destinoEstrellas", &E::_destinoEstrellas)
        .Field("_posDestino", &E::_posDestino)
        .Field("destinoAlcanzado", &E::destinoAlcanzado);
}

void EstrellaFugazController::Start() {
    engine::GameObject* padre = gameObject().parent();
    _destinoEstrellas = padre ? padre->child(0) : nullptr;
    // Child 0 of the parent marks the end, so the object cannot be that child itself. The null
    // left here also keeps Update from moving it.
    if (!padre || !_destinoEstrellas || _destinoEstrellas == &gameObject()) {
        _destinoEstrellas = nullptr;
        escenario::FaltaEnEscena(gameObject(),
                                 "start and end (its parent and the parent's child 0)");
        return;
    }
    _posInicialEstrellas = padre->transform().position();
    // The same offset lowers start and end, so the path keeps its slope; an offset of 2 puts both
    // 2 units down.
    const float k = static_cast<float>(world().random().Range(0, kFranjas));
    transform().SetPosition(
        {transform().position().x, _posInicialEstrellas.y - k, _posInicialEstrellas.z});
    const engine::Vec3 fin = _destinoEstrellas->transform().position();
    _posDestino = {fin.x, fin.y - k, fin.z};
    StartSequence(EsperarTiempoInicio());
}

engine::Sequence EstrellaFugazController::EsperarTiempoInicio() {
    // Waits in real time, while the flight itself uses deltaTime and so follows the game's time
    // scale. The wait holds back the first run only if the flag starts out true.
    co_await engine::WaitRealtime(tiempoEsperarInicio);
    destinoAlcanzado = false;
}

engine::Sequence EstrellaFugazController::EsperarTiempoFinal() {
    co_await engine::WaitRealtime(tiempoEsperarFinal);
    destinoAlcanzado = false;
}

void EstrellaFugazController::Update() {
    if (destinoAlcanzado || !_destinoEstrellas) return;
    const engine::Vec2 ahora =
        escenario::Acercar(transform().position().xy(), _posDestino.xy(), speed * time().deltaTime);
    transform().SetPosition({ahora, 0.0f});
    if (engine::Vec2::Distance(ahora, _posDestino.xy()) >= kLlegada) return;
    // Set before the wait begins, so later frames return early and no second wait is started.
    destinoAlcanzado = true;
    engine::GameObject* estela = gameObject().child(1);
    // Child 1 is off during the jump back and on again once the object stands at the start; keep
    // the jump between the two calls.
    if (estela) estela->SetActive(false);
    const float k = static_cast<float>(world().random().Range(0, kFranjas));
    transform().SetPosition(
        {_posInicialEstrellas.x, _posInicialEstrellas.y - k, _posInicialEstrellas.z});
    if (estela) estela->SetActive(true);
    // The end is read again for each run, so a destination that has moved is followed from the
    // next flight on.
    const engine::Vec3 fin = _destinoEstrellas->transform().position();
    _posDestino = {fin.x, fin.y - k, fin.z};
    StartSequence(EsperarTiempoFinal());
}

}  // namespace game
