/*
 * Shows the intro of a challenge run once, when a hole starts. Start asks the store whether the
 * run is practice or real, and each kind has its own shown flag, so seeing one intro leaves the
 * other still due.
 */
#include "game/challenge/CompruebaTextoInicioDesafioDiarioController.h"

#include "engine/content/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/state/DataManager.h"

namespace game {

namespace {
constexpr std::size_t kIntroReal = 1;
constexpr std::size_t kIntroPractica = 2;
}  // namespace

void CompruebaTextoInicioDesafioDiarioController::Register() {
    engine::Registry::Instance().Type<CompruebaTextoInicioDesafioDiarioController>(
        "CompruebaTextoInicioDesafioDiarioController");
}

void CompruebaTextoInicioDesafioDiarioController::Start() {
    DataManager* store = DataManager::Instance();
    if (!store) return;
    const bool practica = store->DevuelveDesafioDiarioPractica();
    const bool mostrado = practica ? store->DevuelveTextoInicioDesafioDiarioPracticaMostrado()
                                   : store->DevuelveTextoInicioDesafioDiarioMostrado();
    if (mostrado) return;
    engine::GameObject* intro = gameObject().child(practica ? kIntroPractica : kIntroReal);
    if (intro) {
        intro->SetActive(true);
    } else {
        // A missing intro is only logged. The flag below is set all the same, so later holes
        // neither look for it nor log it again while the flag stays set.
        engine::DebugLog("Challenge intro missing under " + gameObject().name());
    }
    if (practica) {
        store->AsignarTextoInicioDesafioDiarioPracticaMostrado(true);
    } else {
        store->AsignarTextoInicioDesafioDiarioMostrado(true);
    }
}

}  // namespace game
