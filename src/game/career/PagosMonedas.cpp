#include "game/career/PagosMonedas.h"

#include "engine/core/World.h"
#include "game/career/MonedasController.h"
#include "game/state/DataManager.h"

namespace game {

bool PagarMonedas(engine::World& world, int precio) {
    DataManager* store = DataManager::Instance();
    if (!store || precio < 0 || store->DevuelveMonedas() < precio) return false;
    store->AsignarMonedas(store->DevuelveMonedas() - precio);
    if (auto* counter = world.FindObjectOfType<MonedasController>())
        counter->AsignarMonedas(store->DevuelveMonedas());
    return true;
}

int AcreditarMonedas(engine::World& world, int cantidad) {
    DataManager* store = DataManager::Instance();
    if (store) store->SumarMonedas(cantidad);
    // The counter counts in even without a store: its end is what lets a gift's overlay go.
    if (auto* counter = world.FindObjectOfType<MonedasController>())
        counter->SumarMonedasCompradas(cantidad);
    return store ? store->DevuelveMonedas() : 0;
}

}  // namespace game
