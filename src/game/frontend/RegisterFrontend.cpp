/*
 * Puts the front end's component classes on record, one static Register call per class, grouped by
 * the screen they serve. The touch buttons among them, such as BotonAddBolaController, pass
 * RegisterTouchButton their class name as text together with two more strings, and some go on to
 * name fields and methods that can then be reached by those names. Control runs straight down the
 * list, with no branch, no result read and no state kept here. A new component class needs both
 * its header among the includes and its own line in the function.
 */
#include "game/frontend/RegisterFrontend.h"

#include "game/frontend/AudioManagerController.h"
#include "game/frontend/screens/balls/BotonAddBolaController.h"
#include "game/frontend/screens/balls/BotonSeleccionBolasController.h"
#include "game/frontend/screens/balls/BotonTutorialSeleccionBolasSiguienteController.h"
#include "game/frontend/screens/balls/BotonUpgradeCharacterController.h"
#include "game/frontend/screens/daily/BotonActivarNuevoDesafioDiarioController.h"
#include "game/frontend/screens/daily/BotonCerrarDesafioDiarioController.h"
#include "game/frontend/screens/daily/BotonDesafioDiarioController.h"
#include "game/frontend/screens/daily/BotonIniciarDesafioDiarioController.h"
#include "game/frontend/screens/daily/BotonPlayItForRealController.h"
#include "game/frontend/screens/daily/BotonesTutorialDesafioDiario.h"
#include "game/frontend/screens/first_run/BotonTutorialOKController.h"
#include "game/frontend/screens/first_run/ConsentController.h"
#include "game/frontend/screens/first_run/PrimeraVezController.h"
#include "game/frontend/screens/first_run/TutorialWorlds.h"
#include "game/frontend/screens/level_end/BotonCerrarRateController.h"
#include "game/frontend/screens/level_end/BotonNoGraciasController.h"
#include "game/frontend/screens/level_end/BotonRateController.h"
#include "game/frontend/screens/level_end/BotonRenaudarController.h"
#include "game/frontend/screens/level_end/BotonRepetirController.h"
#include "game/frontend/screens/level_end/BotonSiguienteController.h"
#include "game/frontend/screens/level_end/BotonesMenu.h"
#include "game/frontend/screens/level_end/BotonesStats.h"
#include "game/frontend/screens/level_end/SegundasOportunidades.h"
#include "game/frontend/screens/menu/BotonComenzarController.h"
#include "game/frontend/screens/menu/BotonIniciarJuegoController.h"
#include "game/frontend/screens/menu/BotonesAyuda.h"
#include "game/frontend/screens/menu/BotonesCerrarSeleccion.h"
#include "game/frontend/screens/menu/BotonesFlechaMundo.h"
#include "game/frontend/screens/menu/CompruebaMundoController.h"
#include "game/frontend/screens/menu/MenuNiveles.h"
#include "game/frontend/screens/menu/SeleccionMundoController.h"
#include "game/frontend/screens/menu/VistaMundoSeleccionado.h"
#include "game/frontend/screens/offers/AnuncioController.h"
#include "game/frontend/screens/offers/BotonMonedasPubliController.h"
#include "game/frontend/screens/options/BotonOpcionesCambiarIdiomaController.h"
#include "game/frontend/screens/options/BotonOpcionesMusicaController.h"
#include "game/frontend/screens/options/BotonOpcionesPrivacyPolicyController.h"
#include "game/frontend/screens/options/BotonOpcionesTwitterDevController.h"
#include "game/frontend/screens/options/BotonesCreditos.h"
#include "game/frontend/screens/options/BotonesEscenaOpciones.h"
#include "game/frontend/screens/pause/BotonPausaController.h"
#include "game/frontend/screens/pause/BotonPausaRenaudarController.h"
#include "game/frontend/widgets/FPSTarget.h"
#include "game/frontend/widgets/LetrasAnimacionOla.h"
#include "game/frontend/widgets/ShowFps.h"

namespace game {

// Takes no world and looks up no scene object, so it deals with classes and not with instances.
// Values such as the first price of a button come later, when the Start of an instance runs.
void RegisterFrontend() {
    AudioManagerController::Register();
    BotonPausaController::Register();
    BotonPausaRenaudarController::Register();
    BotonSiguienteController::Register();
    BotonRepetirController::Register();
    BotonRenaudarController::Register();
    BotonNoGraciasController::Register();
    BotonMenuController::Register();
    // A class of its own despite the near-identical name: the call above registers
    // BotonMenuController alone, so both lines are needed.
    BotonMenuController2::Register();
    BotonMenuFinalController::Register();
    BotonStatsController::Register();
    BotonCerrarStatsController::Register();
    BotonVidasPubliController::Register();
    BotonVidasReintentarController::Register();
    // Besides the button this names the field precioBolaAlquilada. The value is worked out anew in
    // Start from the balls rented, so with one ball rented it becomes 500 whatever it held before.
    BotonAddBolaController::Register();
    // Names nivelPlayer and nivelPlayerMax as fields. Start overwrites both from the DataManager
    // when there is one; without it they keep what they held, 1 and 40 by default.
    BotonUpgradeCharacterController::Register();
    // The rate prompt and the tutorials.
    BotonRateController::Register();
    BotonCerrarRateController::Register();
    BotonTutorialOKController::Register();
    // Names the page counter numeroTutorial and the method QuitarBotonComenzarTocado, which clears
    // the pressed flag. The method is registered as text, so renaming it in C++ alone leaves the
    // old name in the registry.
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
    // Names precioNuevoDesafio as a field, and CompruebaMonedas charges exactly that value, so a
    // change to the field changes the cost of a new challenge.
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
    // This button and the one that closes the credits are defined together in BotonesCreditos.cpp
    // but remain two classes, each with its own registration.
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
