#include "game/frontend/RegisterFrontend.h"

#include "game/frontend/AudioManagerController.h"
#include "game/frontend/BotonNoGraciasController.h"
#include "game/frontend/BotonPausaController.h"
#include "game/frontend/BotonPausaRenaudarController.h"
#include "game/frontend/BotonRenaudarController.h"
#include "game/frontend/BotonRepetirController.h"
#include "game/frontend/BotonSiguienteController.h"
#include "game/frontend/BotonesMenu.h"
#include "game/frontend/BotonesStats.h"

namespace game {

void RegisterFrontend() {
    AudioManagerController::Register();
    BotonPausaController::Register();
    BotonPausaRenaudarController::Register();
    BotonSiguienteController::Register();
    BotonRepetirController::Register();
    BotonRenaudarController::Register();
    BotonNoGraciasController::Register();
    BotonMenuController::Register();
    BotonMenuController2::Register();
    BotonMenuFinalController::Register();
    BotonStatsController::Register();
    BotonCerrarStatsController::Register();
}

}  // namespace game
