/*
 * Starts the practice run of the daily challenge. A press runs CompruebaDesafioDiario, which sets
 * the practice flags in the store, picks a scene name from rank, stars and the saved rotation, and
 * hands it to the level controller that Start looked up. A scene known not to exist ends the
 * sequence before any load.
 */
#include "game/frontend/screens/daily/BotonIniciarDesafioDiarioController.h"

#include "engine/content/SceneFiles.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "game/challenge/EleccionDesafio.h"
#include "game/level/GameControl.h"
#include "game/state/DataManager.h"
#include "game/state/PreferenceKeys.h"

namespace game {

BotonIniciarDesafioDiarioController::BotonIniciarDesafioDiarioController()
    : TouchButton("BotonPractice", {}) {}

void BotonIniciarDesafioDiarioController::Register() {
    RegisterTouchButton<BotonIniciarDesafioDiarioController>("BotonIniciarDesafioDiarioController",
                                                             "TocandoBotonIniciarDesafioDiario",
                                                             "BotonIniciarDesafioDiarioTocado");
}

void BotonIniciarDesafioDiarioController::Start() {
    TouchButton::Start();
    level_ = FindObjectOfType<GameControl>();
}

void BotonIniciarDesafioDiarioController::Accion() {
    StartSequence(CompruebaDesafioDiario());
}

engine::Sequence BotonIniciarDesafioDiarioController::CompruebaDesafioDiario() {
    // These zeros stand in when there is no store: the choice is then made as for rank 0 without
    // stars.
    int rango = 0;
    int estrellasRango = 0;
    int estrellasTotales = 0;
    if (DataManager* store = DataManager::Instance()) {
        store->AsignarPartidaIniciada(true);
        rango = store->DevuelveRango();
        estrellasRango = store->DevuelveEstrellasRango();
        estrellasTotales = store->DevuelveEstrellasTotales();
        store->AsignarDesafioDiarioPractica(true);
        // Cleared before the load, so the practice text counts as not yet shown for this run.
        store->AsignarTextoInicioDesafioDiarioPracticaMostrado(false);
    }
    const auto* preferences = world().services().Get<engine::Preferences>();
    // Without preferences the rotation counts as 0.
    const int rotacion = preferences ? GetPreference(*preferences, prefs::kDesafioUltimoRango) : 0;
    const std::string escena = CompruebaNombreDesafioDiario(rango, estrellasRango, estrellasTotales,
                                                            rotacion, kDesafioPorDefecto);
    const auto* scenes = world().services().Get<engine::SceneFiles>();
    // Without the SceneFiles service nothing can be checked, and the name goes to the level as it
    // is.
    if (scenes && !scenes->SceneExists(escena)) {
        // Logged by the level too; the button stays usable instead of pressed for good.
        engine::DebugLog("Challenge scene not found: " + escena);
        botonTocado = false;
        co_return;
    }
    if (level_) level_->CargarNivel(escena);
    co_await engine::NextFrame();
}

}  // namespace game
