/*
 * Keeps the number on the coin counter and plays its changes as timed sequences. Two kinds of
 * change meet here: the purchase count-up and direct assignments alter the display alone, while
 * the per-hole steps also add their coins to the store. Start must run first, since it finds the
 * icon, number and sound and loads the stored total. Missing parts are skipped, so the count still
 * goes on without them.
 */
#include "game/career/MonedasController.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Registry.h"
#include "engine/ui/Text.h"
#include "game/career/CareerRules.h"
#include "game/career/RecibirMonedasController.h"
#include "game/state/DataManager.h"

namespace game {

// The two per-hole rewards are registered under separate names without arguments, each fixing the
// type passed to SumarMonedas.
void MonedasController::Register() {
    using C = MonedasController;
    engine::Registry::Instance()
        .Type<C>("MonedasController")
        .Field("cantidadMonedas", &C::cantidadMonedas)
        .Method("SumarMonedasNormal", [](C& c) { c.SumarMonedas(0); })
        .Method("SumarMonedasHoyoEnUno", [](C& c) { c.SumarMonedas(1); });
}

void MonedasController::Start() {
    if (engine::GameObject* icon = gameObject().child(0))
        _anim = icon->GetComponent<engine::Animator>();
    if (engine::GameObject* number = gameObject().child(1))
        _txtMonedas = number->GetComponent<engine::Text>();
    _sonidoMoneda = gameObject().GetComponent<engine::AudioSource>();
    if (DataManager* store = DataManager::Instance()) cantidadMonedas = store->DevuelveMonedas();
    Mostrar();
}

void MonedasController::Mostrar() {
    if (_txtMonedas) _txtMonedas->ShowLiteral(std::to_string(cantidadMonedas));
}

void MonedasController::SonarMoneda() {
    if (!_sonidoMoneda) return;
    _sonidoMoneda->SetVolume(0.35f);
    _sonidoMoneda->Play();
}

void MonedasController::AsignarMonedas(int valor) {
    cantidadMonedas = valor;
    Mostrar();
}

void MonedasController::SumarMonedasCompradas(int cantidad) {
    StartSequence(IniciarSumaMonedasCompradas(cantidad));
}

void MonedasController::SumarMonedasPubli(int valor) {
    cantidadMonedas += valor;
    Mostrar();
}

// A type other than 0 or 1 starts nothing, so neither the counter nor the store changes.
void MonedasController::SumarMonedas(int tipo) {
    if (tipo == 0) StartSequence(SumarHoyoNormal(2));
    if (tipo == 1) StartSequence(SumarHoyoEnUno(4));
}

// The store is left alone here because AcreditarMonedas has raised it before starting this count;
// adding the coins again would credit them twice.
engine::Sequence MonedasController::IniciarSumaMonedasCompradas(int cantidad) {
    // A damaged save may hold a total near the end of the int range: the sum must not wrap.
    const auto total64 = static_cast<std::int64_t>(cantidadMonedas) + cantidad;
    const int totalMonedas = static_cast<int>(std::clamp<std::int64_t>(
        total64, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    // The step grows with the gift to keep the count short: 120 coins take 24 steps of 5, and 1205
    // coins take 61 steps of 20, the last overshooting by 15. A negative amount skips the loop and
    // the total is set directly.
    const int paso = career::PasoCuentaMonedas(cantidad);
    while (cantidadMonedas < totalMonedas) {
        cantidadMonedas = static_cast<int>(std::min<std::int64_t>(
            static_cast<std::int64_t>(cantidadMonedas) + paso, std::numeric_limits<int>::max()));
        Mostrar();
        co_await engine::WaitRealtime(0.01);
        SonarMoneda();
    }
    // The last step may pass the total on the way; the counter settles on it exactly.
    cantidadMonedas = totalMonedas;
    Mostrar();
    // The reception waits for this call to hide its overlay, so it must come after the final total
    // is shown, and also when the loop made no steps.
    if (auto* reception = FindObjectOfType<RecibirMonedasController>())
        reception->MonedasRecibidas();
    co_await engine::NextFrame();
}

// The number and the store rise together after the short wait, in step with the sound rather than
// with the start of the animation.
engine::Sequence MonedasController::SumarHoyoNormal(int valor) {
    if (_anim) _anim->Play("Moneda_anim1");
    co_await engine::WaitRealtime(0.075);
    SonarMoneda();
    cantidadMonedas += valor;
    Mostrar();
    if (DataManager* store = DataManager::Instance()) store->SumarMonedas(valor);
}

// The reward is shown in two halves, each with its sound: 4 coins appear as 2 and 2. The amount
// must be even, as the integer halves of an odd one would show a coin less than is stored. The
// store gets the whole amount once, after the second half.
engine::Sequence MonedasController::SumarHoyoEnUno(int valor) {
    if (_anim) _anim->Play("Moneda_anim2");
    co_await engine::WaitRealtime(0.05);
    SonarMoneda();
    cantidadMonedas += valor / 2;
    Mostrar();
    co_await engine::WaitRealtime(0.1);
    SonarMoneda();
    cantidadMonedas += valor / 2;
    Mostrar();
    if (DataManager* store = DataManager::Instance()) store->SumarMonedas(valor);
}

}  // namespace game
