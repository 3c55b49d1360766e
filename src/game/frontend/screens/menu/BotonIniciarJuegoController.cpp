/*
 * Starts play from the field selection panel. A press runs Accion, whose sequence asks
 * SeleccionMundoController for the selected index and measures it against the world table: below
 * the coming-soon index the world's first scene goes to GameControl, otherwise only a text
 * animation plays. MostrarBoton stands apart from that path; the selector calls it from its Update
 * to switch the cover and the label in opposite directions.
 */
#include "game/frontend/screens/menu/BotonIniciarJuegoController.h"

#include "engine/anim/Animator.h"
#include "game/frontend/screens/menu/SeleccionMundoController.h"
#include "game/level/GameControl.h"
#include "game/state/DataManager.h"
#include "game/state/WorldTable.h"

namespace game {

namespace {
// Taken when no selector is there to ask.
constexpr int kMundoSinSelector = 1;
}  // namespace

BotonIniciarJuegoController::BotonIniciarJuegoController()
    : TouchButton("BotonIniciarJuego", {.setsPressedFlag = false}) {}

void BotonIniciarJuegoController::Register() {
    RegisterTouchButton<BotonIniciarJuegoController>(
        "BotonIniciarJuegoController", "TocandoBotonIniciarJuego", "BotonIniciarJuegoTocado");
}

void BotonIniciarJuegoController::MostrarBoton(bool valor) {
    if (engine::GameObject* cubierta = gameObject().child(1)) cubierta->SetActive(!valor);
    // The cover lets the button's colour through; its "PLAY" must not show with it.
    engine::GameObject* imagen = gameObject().child(0);
    if (engine::GameObject* etiqueta = imagen ? imagen->child(0) : nullptr)
        etiqueta->SetActive(valor);
}

void BotonIniciarJuegoController::Accion() {
    StartSequence(CompruebaMundoSeleccionado());
}

engine::Sequence BotonIniciarJuegoController::CompruebaMundoSeleccionado() {
    if (DataManager* store = DataManager::Instance()) store->partidaIniciada = true;
    const auto* selector = FindObjectOfType<SeleccionMundoController>();
    const int indice = selector ? selector->DevuelveMundoSeleccionado() : kMundoSinSelector;
    const WorldTable& mundos = WorldsOf(world());
    // With a table of ten worlds, index 9 still loads a scene and index 10 takes this branch.
    if (indice >= mundos.ComingSoonIndex()) {
        engine::GameObject* imagen = gameObject().child(0);
        engine::GameObject* texto = imagen ? imagen->child(2) : nullptr;
        if (auto* anim = texto ? texto->GetComponent<engine::Animator>() : nullptr)
            anim->Play("TextComingSoon_anim1");
    } else if (const auto escena = mundos.FirstScene(indice)) {
        if (auto* level = FindObjectOfType<GameControl>()) level->CargarNivel(*escena);
    }
    // This is the only co_ keyword in the body, and it is what makes the function a coroutine
    // returning a Sequence.
    co_await engine::NextFrame();
}

}  // namespace game
