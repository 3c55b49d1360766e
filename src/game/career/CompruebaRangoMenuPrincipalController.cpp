/*
 * Reads the player's rank and stars from DataManager at Start and shows the matching emblem.
 * Without a store the registered field values are shown instead.
 */
#include "game/career/CompruebaRangoMenuPrincipalController.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "game/career/CareerRules.h"
#include "game/career/RankDisplay.h"
#include "game/state/DataManager.h"

namespace game {

void CompruebaRangoMenuPrincipalController::Register() {
    using C = CompruebaRangoMenuPrincipalController;
    engine::Registry::Instance()
        .Type<C>("CompruebaRangoMenuPrincipalController")
        .Field("rango", &C::rango)
        .Field("estrellasRango", &C::estrellasRango)
        .Field("estrellasTotales", &C::estrellasTotales);
}

void CompruebaRangoMenuPrincipalController::Start() {
    if (DataManager* store = DataManager::Instance()) {
        rango = store->DevuelveRango();
        estrellasRango = store->DevuelveEstrellasRango();
        estrellasTotales = store->DevuelveEstrellasTotales();
    }
    CargarRangoMenuPrincipal();
}

void CompruebaRangoMenuPrincipalController::CargarRangoMenuPrincipal() {
    engine::GameObject* emblema = Emblema(&gameObject(), rango);
    // A rank with no emblem is logged and nothing is switched on.
    if (!emblema) {
        engine::DebugLog("No emblem for rank " + std::to_string(rango));
        return;
    }
    // Ranks up to 3 tint the stars collected within the rank; later ranks no longer collect those,
    // so the overall total is written.
    if (rango > career::kUltimoRangoConEstrellas) {
        EscribirTotal(emblema, estrellasTotales);
    } else {
        TintarEstrellas(emblema, estrellasRango);
    }
    // Activated last, once its stars or total are in place.
    emblema->SetActive(true);
}

}  // namespace game
