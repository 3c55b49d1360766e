/*
 * Sells player levels. A press locks the button, pays the price for the current level and stores
 * the new level and power at once; a sequence then celebrates, lets the bar count up and unlocks
 * the button. The member nivelPlayer is a copy of the stored level that Start reads and SubirNivel
 * raises, and both the price and the top-level lock follow this copy.
 */
#include "game/frontend/screens/balls/BotonUpgradeCharacterController.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "game/career/BarraPowerUpgradeCharacter.h"
#include "game/career/CareerRules.h"
#include "game/career/PagosMonedas.h"
#include "game/career/PrecioUpgradeCharacterController.h"
#include "game/level/CompruebaPuntuacionController.h"
#include "game/state/DataManager.h"

namespace game {

BotonUpgradeCharacterController::BotonUpgradeCharacterController()
    : TouchButton("BotonUpgradeCharacter",
                  {.setsPressedFlag = false, .lock = TouchButtonForm::Lock::Marker}) {}

void BotonUpgradeCharacterController::Register() {
    using C = BotonUpgradeCharacterController;
    RegisterTouchButton<C>("BotonUpgradeCharacterController", "TocandoBotonUpgradeCharacter",
                           "BotonUpgradeCharacterTocado")
        .Field("nivelPlayer", &C::nivelPlayer)
        .Field("nivelPlayerMax", &C::nivelPlayerMax);
}

void BotonUpgradeCharacterController::Start() {
    TouchButton::Start();
    engine::GameObject* marco = gameObject().child(0);
    engine::GameObject* texto = marco ? marco->child(0) : nullptr;
    _textPrecio = texto ? texto->GetComponent<engine::Text>() : nullptr;
    precios_ = FindObjectOfType<PrecioUpgradeCharacterController>();
    barra_ = FindObjectOfType<BarraPowerUpgradeCharacter>();
    engine::GameObject* panel = gameObject().parent();
    // The character's Animator is reached by position: child 1 of the panel, then its first child,
    // then that one's first child. A different order in the scene leaves personaje_ null, and
    // Celebrar then does nothing.
    engine::GameObject* a = panel ? panel->child(1) : nullptr;
    engine::GameObject* b = a ? a->child(0) : nullptr;
    engine::GameObject* figura = b ? b->child(0) : nullptr;
    personaje_ = figura ? figura->GetComponent<engine::Animator>() : nullptr;
    if (DataManager* store = DataManager::Instance()) {
        nivelPlayer = store->DevuelveNivelPlayer();
        nivelPlayerMax = store->DevuelveNivelPlayerMax();
    }
    // Has to come after the levels are read, or the label would show the price for the default
    // level 1.
    EscribirPrecio();
}

void BotonUpgradeCharacterController::Update() {
    TouchButton::Update();
    // Also restores the lock after the last purchase: SubirNivel unlocks at the end, and the next
    // Update finds the top level reached and locks again.
    if (DataManager::Instance() && nivelPlayer >= nivelPlayerMax && !bloqueado) Bloquear(true);
}

int BotonUpgradeCharacterController::DevuelvePrecioNivel(int nivel) const {
    return precios_ ? precios_->Precio(nivel) : -1;
}

void BotonUpgradeCharacterController::EscribirPrecio() {
    // At the top level there is nothing to buy: no price shows under the lock.
    const int precio = nivelPlayer >= nivelPlayerMax ? -1 : DevuelvePrecioNivel(nivelPlayer);
    if (_textPrecio) _textPrecio->ShowLiteral(precio >= 0 ? std::to_string(precio) : "");
}

void BotonUpgradeCharacterController::Celebrar(bool valor) {
    if (personaje_) personaje_->SetBool("Celebrar", valor);
}

void BotonUpgradeCharacterController::Accion() {
    // Locked before the payment, so that no second purchase starts while the first one runs. A
    // refused payment lifts the lock at once, a successful one only when SubirNivel ends.
    Bloquear(true);
    CompruebaMonedas();
}

void BotonUpgradeCharacterController::CompruebaMonedas() {
    DataManager* store = DataManager::Instance();
    if (!store) return;
    const int precio = DevuelvePrecioNivel(nivelPlayer);
    // A level past the price list (-1) cannot be bought.
    if (!PagarMonedas(world(), precio)) {
        Bloquear(false);
        // The shake is for a price the player cannot afford; with -1 there is no price on show to
        // shake.
        if (precio >= 0)
            rechazo_.Mostrar(*this, _textPrecio ? &_textPrecio->gameObject() : nullptr);
        return;
    }
    // What was paid for is stored with the payment: the count-up of the bar only shows it, so
    // leaving the menu before it ends keeps the level.
    store->AsignarNivelPlayer(store->DevuelveNivelPlayer() + 1);
    store->AsignarPowerPlayer(career::PowerDelNivelSiguiente(store->DevuelvePowerPlayer()));
    StartSequence(SubirNivel());
}

engine::Sequence BotonUpgradeCharacterController::SubirNivel() {
    // Brings the copy level with the store, which was raised before the sequence started: with 4
    // stored at the press, both now hold 5.
    nivelPlayer += 1;
    Celebrar(true);
    if (auto* applause = FindObjectOfType<CompruebaPuntuacionController>())
        applause->IniciarSonidoAplausoUpgrade();
    if (barra_) barra_->IniciarSubirNivel();
    co_await engine::WaitRealtime(2.0);
    // Written after the 2 seconds and before the unlock, so the player sees the price for the new
    // level by the time the button can be pressed again.
    EscribirPrecio();
    Bloquear(false);
    Celebrar(false);
    co_await engine::NextFrame();
}

}  // namespace game
