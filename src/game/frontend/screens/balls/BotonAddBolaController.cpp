/*
 * Sells extra balls for the next run. Start and each rental derive the price from the
 * DataManager's count of rented balls, and a press pays that price, raises the count and so moves
 * the price on. Update watches the balls in hand and locks the button at the limit.
 */
#include "game/frontend/screens/balls/BotonAddBolaController.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/career/PagosMonedas.h"
#include "game/state/DataManager.h"

namespace game {

namespace {

constexpr int kBolasEnManoMax = 6;

struct Precio {
    int monedas;
    const char* texto;  // null: the number itself
};

// The count is of balls already rented, so it prices the next one: 0 gives 200, 1 gives 500, 2
// gives 1000 and 3 or more stay at 2000.
Precio PrecioPorAlquiladas(int alquiladas) {
    if (alquiladas <= 0) return {200, nullptr};
    if (alquiladas == 1) return {500, nullptr};
    if (alquiladas == 2) return {1000, "1K"};
    return {2000, "2K"};
}

}  // namespace

BotonAddBolaController::BotonAddBolaController()
    : TouchButton("BotonAddBola", {.lock = TouchButtonForm::Lock::Dimming}) {}

void BotonAddBolaController::Register() {
    RegisterTouchButton<BotonAddBolaController>("BotonAddBolaController", "TocandoBotonAddBola",
                                                "BotonAddBolaTocado")
        .Field("precioBolaAlquilada", &BotonAddBolaController::precioBolaAlquilada);
}

void BotonAddBolaController::Start() {
    TouchButton::Start();
    engine::GameObject* marco = gameObject().child(0);
    engine::GameObject* texto = marco ? marco->child(0) : nullptr;
    _textPrecio = texto ? texto->GetComponent<engine::Text>() : nullptr;
    // The price follows the balls rented so far, also on a panel made anew (another visit to
    // the menu, the options and back): otherwise the next ball would cost 200 again.
    ActualizarPrecioBolaAlquilada();
}

void BotonAddBolaController::Update() {
    TouchButton::Update();
    DataManager* store = DataManager::Instance();
    // Shots and rented balls count together: 4 shots and 2 rented make 6 and lock the button.
    // Testing bloqueado first keeps Bloquear from being called again in each later frame.
    if (store && !bloqueado &&
        store->DevuelveTiros() + store->DevuelveBolasAlquiladas() >= kBolasEnManoMax)
        Bloquear(true);
}

void BotonAddBolaController::CompruebaMonedas() {
    DataManager* store = DataManager::Instance();
    const std::int64_t frame = world().time().frameCount;
    // The payment has to stay last in this condition, because a second tap in the same frame must
    // be turned away before coins are asked for. The frame is noted only after a payment succeeds.
    if (store && frame != ultimoFrame_ && PagarMonedas(world(), precioBolaAlquilada)) {
        ultimoFrame_ = frame;
        AddBola();
    } else if (store && store->DevuelveMonedas() < precioBolaAlquilada) {
        rechazo_.Mostrar(*this, _textPrecio ? &_textPrecio->gameObject() : nullptr);
    }
    AsignarTocado(false);
}

void BotonAddBolaController::AddBola() {
    if (DataManager* store = DataManager::Instance()) store->SumarBolasAlquiladas(1);
    // Must follow the increase, since the price is read from the stored count: after the first
    // rental it goes from 200 to 500.
    ActualizarPrecioBolaAlquilada();
}

void BotonAddBolaController::ActualizarPrecioBolaAlquilada() {
    DataManager* store = DataManager::Instance();
    if (!store || store->DevuelveBolasAlquiladas() < 0) return;
    const Precio precio = PrecioPorAlquiladas(store->DevuelveBolasAlquiladas());
    precioBolaAlquilada = precio.monedas;
    if (_textPrecio)
        _textPrecio->ShowLiteral(precio.texto ? precio.texto : std::to_string(precio.monedas));
}

}  // namespace game
