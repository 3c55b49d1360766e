/*
 * Plays a gift of coins in two stages joined by the counter. The first launches the coin children,
 * waits, and credits the amount through AcreditarMonedas, which starts the counter's count-up.
 * When that ends, the counter calls MonedasRecibidas, and the second stage hides the parent
 * overlay.
 */
#include "game/career/RecibirMonedasController.h"

#include "engine/content/Registry.h"
#include "game/career/MoverMonedaController.h"
#include "game/career/PagosMonedas.h"

namespace game {

void RecibirMonedasController::Register() {
    engine::Registry::Instance()
        .Type<RecibirMonedasController>("RecibirMonedasController")
        .Method("MonedasRecibidas", &RecibirMonedasController::MonedasRecibidas);
}

void RecibirMonedasController::RecibirMonedas(int cantidad) {
    StartSequence(CrearMonedas(cantidad));
}

void RecibirMonedasController::MonedasRecibidas() {
    StartSequence(QuitarMonedasRecibidas());
}

engine::Sequence RecibirMonedasController::CrearMonedas(int cantidad) {
    for (std::size_t i = 0; i < gameObject().childCount(); ++i) {
        engine::GameObject* coin = gameObject().child(i);
        if (auto* flight = coin ? coin->GetComponent<MoverMonedaController>() : nullptr)
            flight->IniciarMoverMoneda();
        // The stagger also passes for a child without a coin, so ten children take half a second
        // before the final wait begins.
        co_await engine::WaitRealtime(0.05);
    }
    co_await engine::WaitRealtime(0.75);
    AcreditarMonedas(world(), cantidad);
    co_await engine::NextFrame();
}

engine::Sequence RecibirMonedasController::QuitarMonedasRecibidas() {
    // The finished total stays in view for half a second before the overlay goes.
    co_await engine::WaitRealtime(0.5);
    if (engine::GameObject* overlay = gameObject().parent()) overlay->SetActive(false);
}

}  // namespace game
