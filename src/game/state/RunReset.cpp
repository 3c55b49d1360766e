#include "game/state/RunReset.h"

#include "game/state/DataManager.h"

namespace game {

void ReinicioPartida(engine::World&, PasosReinicio pasos, BolasAlquiladas alquiladas) {
    DataManager* store = DataManager::Instance();
    if (!store) return;
    if (pasos != PasosReinicio::SinIntentos) store->ReiniciarIntentos();
    if (pasos == PasosReinicio::SoloIntentos) return;
    store->ReiniciarBotonesBolaOportunidad();
    store->ReiniciarHolesInOne();
    store->ReiniciarPuntuaciones();
    // Rented balls are for one run: they go when it ends.
    if (alquiladas == BolasAlquiladas::Devolver) store->ReiniciarBolasAlquiladas();
}

}  // namespace game
