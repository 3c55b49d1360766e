#include "game/frontend/RegisterFrontend.h"

#include "game/frontend/AudioManagerController.h"
#include "game/frontend/screens/AnuncioController.h"
#include "game/frontend/screens/BotonActivarNuevoDesafioDiarioController.h"
#include "game/frontend/screens/BotonAddBolaController.h"
#include "game/frontend/screens/BotonCerrarDesafioDiarioController.h"
#include "game/frontend/screens/BotonCerrarRateController.h"
#include "game/frontend/screens/BotonComenzarController.h"
#include "game/frontend/screens/BotonDesafioDiarioController.h"
#include "game/frontend/screens/BotonIniciarDesafioDiarioController.h"
#include "game/frontend/screens/BotonIniciarJuegoController.h"
#include "game/frontend/screens/BotonMonedasPubliController.h"
#include "game/frontend/screens/BotonNoGraciasController.h"
#include "game/frontend/screens/BotonOpcionesCambiarIdiomaController.h"
#include "game/frontend/screens/BotonOpcionesMusicaController.h"
#include "game/frontend/screens/BotonOpcionesPrivacyPolicyController.h"
#include "game/frontend/screens/BotonOpcionesTwitterDevController.h"
#include "game/frontend/screens/BotonPausaController.h"
#include "game/frontend/screens/BotonPausaRenaudarController.h"
#include "game/frontend/screens/BotonPlayItForRealController.h"
#include "game/frontend/screens/BotonRateController.h"
#include "game/frontend/screens/BotonRenaudarController.h"
#include "game/frontend/screens/BotonRepetirController.h"
#include "game/frontend/screens/BotonSeleccionBolasController.h"
#include "game/frontend/screens/BotonSiguienteController.h"
#include "game/frontend/screens/BotonTutorialOKController.h"
#include "game/frontend/screens/BotonTutorialSeleccionBolasSiguienteController.h"
#include "game/frontend/screens/BotonUpgradeCharacterController.h"
#include "game/frontend/screens/BotonesAyuda.h"
#include "game/frontend/screens/BotonesCerrarSeleccion.h"
#include "game/frontend/screens/BotonesCreditos.h"
#include "game/frontend/screens/BotonesEscenaOpciones.h"
#include "game/frontend/screens/BotonesFlechaMundo.h"
#include "game/frontend/screens/BotonesMenu.h"
#include "game/frontend/screens/BotonesStats.h"
#include "game/frontend/screens/BotonesTutorialDesafioDiario.h"
#include "game/frontend/screens/CompruebaMundoController.h"
#include "game/frontend/screens/ConsentController.h"
#include "game/frontend/screens/MenuNiveles.h"
#include "game/frontend/screens/PrimeraVezController.h"
#include "game/frontend/screens/SegundasOportunidades.h"
#include "game/frontend/screens/SeleccionMundoController.h"
#include "game/frontend/screens/TutorialWorlds.h"
#include "game/frontend/screens/VistaMundoSeleccionado.h"
#include "game/frontend/widgets/FPSTarget.h"
#include "game/frontend/widgets/LetrasAnimacionOla.h"
#include "game/frontend/widgets/ShowFps.h"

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
    BotonVidasPubliController::Register();
    BotonVidasReintentarController::Register();
    BotonAddBolaController::Register();
    BotonUpgradeCharacterController::Register();
    // The rate prompt and the tutorials.
    BotonRateController::Register();
    BotonCerrarRateController::Register();
    BotonTutorialOKController::Register();
    BotonTutorialSeleccionBolasSiguienteController::Register();
    BotonSeleccionBolasController::Register();
    // The main menu and its world selection.
    BotonComenzarController::Register();
    SeleccionMundoController::Register();
    VistaMundoSeleccionado::Register();
    BotonFlechaMundoAnteriorController::Register();
    BotonFlechaMundoSiguienteController::Register();
    BotonIniciarJuegoController::Register();
    BotonCerrarSeleccionCampoController::Register();
    BotonCerrarSeleccionBolasController::Register();
    BotonAyudaController::Register();
    BotonCerrarAyudaController::Register();
    CompruebaMundoController::Register();
    TutorialWorlds::Register();
    MenuNiveles::Register();
    // The daily challenge: menu button, panel, practice and run for real, tutorial.
    BotonDesafioDiarioController::Register();
    BotonIniciarDesafioDiarioController::Register();
    BotonPlayItForRealController::Register();
    BotonActivarNuevoDesafioDiarioController::Register();
    BotonCerrarDesafioDiarioController::Register();
    BotonTutorialDesafioDiarioController::Register();
    BotonTutorialDesafioDiarioSiguienteController::Register();
    // The first run and the consent screen.
    PrimeraVezController::Register();
    ConsentController::Register();
    // The rewarded offer and the sister-game offer.
    BotonMonedasPubliController::Register();
    AnuncioController::Register();
    BotonAnuncioConseguirController::Register();
    BotonCerrarAnuncioController::Register();
    // The options scene and the way there.
    BotonOpcionesController::Register();
    BotonVolverMenuPrincipalController::Register();
    BotonOpcionesMusicaController::Register();
    BotonOpcionesCambiarIdiomaController::Register();
    BotonOpcionesCreditosController::Register();
    BotonCerrarCreditosController::Register();
    BotonOpcionesPrivacyPolicyController::Register();
    BotonCerrarConsentController::Register();
    BotonOpcionesTwitterDevController::Register();
    // Title letters, frame-rate target and counter.
    LetrasAnimacionOla::Register();
    FPSTarget::Register();
    ShowFps::Register();
}

}  // namespace game
