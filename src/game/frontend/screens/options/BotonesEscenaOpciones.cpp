/*
 * Moves between the main menu and the options scene. Both buttons hand their scene's name to the
 * shared CargarEscena, which asks the scene's GameControl to load it. The names "MenuOpciones" and
 * "MenuPrincipal" are the one difference between the two actions.
 */
#include "game/frontend/screens/options/BotonesEscenaOpciones.h"

#include <string>

#include "engine/core/Log.h"
#include "game/level/GameControl.h"

namespace game {

namespace {

// The name is taken by value so that the coroutine keeps its own copy. A reference would point to
// the temporary string made from the literal at the call, which is gone when that statement ends.
// The world is held by reference and has to outlive the sequence.
engine::Sequence CargarEscena(engine::World& world, std::string escena) {
    // Looked up when the sequence runs, so the buttons keep no pointer to it. Without a
    // GameControl the request is logged and the current scene stays.
    if (GameControl* level = world.FindObjectOfType<GameControl>()) {
        level->CargarNivel(escena);
    } else {
        engine::DebugLog("No level controller: " + escena + " not loaded");
    }
    co_await engine::NextFrame();
}

}  // namespace

BotonOpcionesController::BotonOpcionesController() : TouchButton("BotonOpciones", {}) {}

void BotonOpcionesController::Register() {
    RegisterTouchButton<BotonOpcionesController>("BotonOpcionesController", "TocandoBotonOpciones",
                                                 "BotonOpcionesTocado");
}

void BotonOpcionesController::Accion() {
    StartSequence(CargarEscena(world(), "MenuOpciones"));
}

BotonVolverMenuPrincipalController::BotonVolverMenuPrincipalController()
    : TouchButton("BotonVolverMenuPrincipal", {}) {}

void BotonVolverMenuPrincipalController::Register() {
    RegisterTouchButton<BotonVolverMenuPrincipalController>("BotonVolverMenuPrincipalController",
                                                            "TocandoBotonVolverMenuPrincipal",
                                                            "BotonMenuPrincipalTocado");
}

void BotonVolverMenuPrincipalController::Accion() {
    StartSequence(CargarEscena(world(), "MenuPrincipal"));
}

}  // namespace game
