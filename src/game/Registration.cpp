/*
 * Enters the game's behaviours in the engine's content registry through an explicit call for each
 * type, and leaves the front end to a function of its own. A type's Register gives the registry
 * its name and the fields that content may set, as BarraPowerUpgradeCharacter's does. The calls
 * pass nothing to one another. A new behaviour needs both its include and its call in the list.
 */
#include "game/Registration.h"

#include "game/career/ActualizarBolasExtrasSeleccionadas.h"
#include "game/career/BarraPowerUpgradeCharacter.h"
#include "game/career/CompruebaRangoMenuPrincipalController.h"
#include "game/career/MonedasController.h"
#include "game/career/MoverMonedaController.h"
#include "game/career/PrecioUpgradeCharacterController.h"
#include "game/career/RangosController.h"
#include "game/career/RecibirMonedasController.h"
#include "game/challenge/CompruebaTextoInicioDesafioDiarioController.h"
#include "game/challenge/CompruebaTiempoDesafioDiario.h"
#include "game/frontend/RegisterFrontend.h"
#include "game/level/BarraNivel.h"
#include "game/level/CheckPause.h"
#include "game/level/CompruebaBolasController.h"
#include "game/level/CompruebaPuntuacionController.h"
#include "game/level/CompruebaRangoController.h"
#include "game/level/ExperienciaBloques.h"
#include "game/level/GameControl.h"
#include "game/level/GameOverController.h"
#include "game/level/HoleCompletion.h"
#include "game/level/LevelEndTexts.h"
#include "game/level/RecompensaGold.h"
#include "game/play/Ball.h"
#include "game/play/CompruebaDispositivo.h"
#include "game/play/ContinuarEscenario.h"
#include "game/play/HoleAndLimits.h"
#include "game/play/IndicadorHoyo.h"
#include "game/play/PlayerController.h"
#include "game/play/TouchBall.h"
#include "game/play/TrayectoryNueva.h"
#include "game/play/movers/EstrellaFugazController.h"
#include "game/play/movers/MueveCocheMundo5.h"
#include "game/play/movers/NaveController.h"
#include "game/play/movers/PajaroController.h"
#include "game/play/movers/ScrollingBackground.h"
#include "game/services/AdsScript.h"
#include "game/services/NotificationController.h"
#include "game/state/DataManager.h"

namespace game {

void RegisterGame() {
    DataManager::Register();
    Ball::Register();
    TouchBall::Register();
    PlayerController::Register();
    // CheckGround has no include under its own name, and neither have Trayectory and
    // LimiteCollider below: some headers declare more than one type, and each type still needs its
    // own call. Search for the class, not for a file name.
    CheckGround::Register();
    TrayectoryNueva::Register();
    Trayectory::Register();
    HoyoColliderController::Register();
    LimiteCollider::Register();
    LimitesController::Register();
    // The camera fit and the scenery that moves by itself.
    CompruebaDispositivo::Register();
    IndicadorHoyo::Register();
    ContinuarEscenario::Register();
    NaveController::Register();
    PajaroController::Register();
    MueveCocheMundo5::Register();
    EstrellaFugazController::Register();
    ScrollingBackground::Register();
    GameControl::Register();
    // The singular name here and the plural one on the next line are separate types; neither call
    // covers the other.
    CompruebaPuntuacionController::Register();
    CompruebaPuntuacionesController::Register();
    CheckPause::Register();
    HoleCompletion::Register();
    GameOverController::Register();
    GameOverPracticaController::Register();
    TextoLevelLevelComplete::Register();
    IntentosLevelComplete::Register();
    TextoHolesInOneController::Register();
    TextoLevelGameOverController::Register();
    // Six types in three pairs, LevelComplete and GameOver: each half has its own call, and
    // dropping one leaves its twin registered.
    ExperienciaLevelComplete::Register();
    ExperienciaGameOver::Register();
    BarraNivelLevelComplete::Register();
    BarraNivelGameOver::Register();
    RecompensaGoldLevelComplete::Register();
    RecompensaGoldGameOver::Register();
    // Three similar names from two folders: this one has its header under level, the next two have
    // theirs under career.
    CompruebaRangoController::Register();
    RangosController::Register();
    CompruebaRangoMenuPrincipalController::Register();
    MonedasController::Register();
    RecibirMonedasController::Register();
    MoverMonedaController::Register();
    CompruebaBolasController::Register();
    ActualizarBolasExtrasSeleccionadas::Register();
    PrecioUpgradeCharacterController::Register();
    BarraPowerUpgradeCharacter::Register();
    // The daily challenge's countdown and the intro of its holes.
    CompruebaTiempoDesafioDiario::Register();
    CompruebaTextoInicioDesafioDiarioController::Register();
    // The outside services.
    AdsScript::Register();
    NotificationController::Register();
    // A free function, not the Register of one type: the front end's types are entered through it,
    // which is why none of them is named in this list.
    RegisterFrontend();
}

}  // namespace game
