/*
 * Opens the challenge tutorial from the menu and walks the player through it. The next button
 * keeps the page in numeroTutorial: the first press swaps pages, the second closes. Closing runs
 * on two timed sequences that stem from the same press: QuitarTutorialDesafioDiario records the
 * tutorial and may open the challenge panel, while QuitarTutorial, started inside CerrarPanel,
 * resets the pages and label and hides the window.
 */
#include "game/frontend/screens/daily/BotonesTutorialDesafioDiario.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/frontend/screens/daily/PanelDesafioDiario.h"
#include "game/state/DataManager.h"

namespace game {

namespace {

// Both waits count from the same closing: the challenge panel opens after 0.3 s and the tutorial
// is reset and hidden after 0.6 s. The first must stay the shorter one, because hiding the window
// switches off the button that runs both sequences.
constexpr double kEsperaPanel = 0.3;
constexpr double kEsperaReinicio = 0.6;

// Passes null through, so a chain such as Hijo(Hijo(x, 0), 0) needs no checks between its steps.
engine::GameObject* Hijo(engine::GameObject* padre, std::size_t i) {
    return padre ? padre->child(i) : nullptr;
}

void Activar(engine::GameObject* objeto, bool activo) {
    if (objeto) objeto->SetActive(activo);
}

}  // namespace

BotonTutorialDesafioDiarioController::BotonTutorialDesafioDiarioController()
    : TouchButton("BotonTutorialDesafioDiario", {.setsPressedFlag = false}) {}

void BotonTutorialDesafioDiarioController::Register() {
    RegisterTouchButton<BotonTutorialDesafioDiarioController>(
        "BotonTutorialDesafioDiarioController", "TocandoBotonTutorialDesafioDiario",
        "BotonTutorialDesafioDiarioTocado");
}

void BotonTutorialDesafioDiarioController::Accion() {
    IniciarTutorialDesafioDiario(world());
}

BotonTutorialDesafioDiarioSiguienteController::BotonTutorialDesafioDiarioSiguienteController()
    : TouchButton("BotonSiguiente", {.setsPressedFlag = false}) {}

void BotonTutorialDesafioDiarioSiguienteController::Register() {
    using C = BotonTutorialDesafioDiarioSiguienteController;
    RegisterTouchButton<C>("BotonTutorialDesafioDiarioSiguienteController", "TocandoBotonSiguiente",
                           "BotonSiguienteTocado")
        .Field("numeroTutorial", &C::numeroTutorial)
        .Method("QuitarBotonComenzarTocado", &C::QuitarBotonComenzarTocado);
}

void BotonTutorialDesafioDiarioSiguienteController::IniciarSiguienteTutorial() {
    engine::GameObject* paginas = gameObject().parent();
    // With numeroTutorial at 0, child 0 goes, the counter becomes 1 and child 1 comes; the next
    // press finds 1 and closes.
    if (numeroTutorial > 0) {
        // Set by hand, since the constructor turns setsPressedFlag off; QuitarTutorial clears it.
        botonTocado = true;
        StartSequence(QuitarTutorialDesafioDiario());
        return;
    }
    Activar(Hijo(paginas, static_cast<std::size_t>(numeroTutorial)), false);
    ++numeroTutorial;
    Activar(Hijo(paginas, static_cast<std::size_t>(numeroTutorial)), true);
    if (numeroTutorial == 1) EscribirRotulo(engine::TextKey{"got_it_exclaim"});
}

void BotonTutorialDesafioDiarioSiguienteController::EscribirRotulo(engine::TextKey texto) {
    engine::GameObject* rotulo = Hijo(Hijo(&gameObject(), 0), 0);
    if (auto* text = rotulo ? rotulo->GetComponent<engine::Text>() : nullptr) text->Show(texto);
}

void BotonTutorialDesafioDiarioSiguienteController::CerrarPanel() {
    if (engine::GameObject* panel = Find(kCanvasTutorialDesafioDiario)) {
        Activar(panel->child(0), false);
        engine::GameObject* ventana = panel->child(1);
        if (auto* anim = ventana ? ventana->GetComponent<engine::Animator>() : nullptr)
            anim->SetBool("Iniciar", false);
    } else {
        engine::DebugLog(std::string("Panel not found: ") + kCanvasTutorialDesafioDiario);
    }
    // Runs even when the panel was not found, as this sequence is what clears botonTocado.
    StartSequence(QuitarTutorial());
}

engine::Sequence BotonTutorialDesafioDiarioSiguienteController::QuitarTutorialDesafioDiario() {
    DataManager* store = DataManager::Instance();
    if (!store) {
        // Nothing can be recorded, but the player is not left in front of a pressed button.
        CerrarPanel();
        co_return;
    }
    if (store->DevuelveTutorialDesafioDiarioMostrado()) {
        CerrarPanel();
        co_await engine::NextFrame();
        co_return;
    }
    // Recorded ahead of the wait, so a sequence cut short still counts the tutorial as seen.
    store->AsignarTutorialDesafioDiarioMostrado(true);
    CerrarPanel();
    co_await engine::WaitRealtime(kEsperaPanel);
    // Asked first, so that a scene without the challenge panel simply ends here, with no log.
    if (world().Find(kCanvasDesafioDiario)) IniciarPanelDesafioDiario(world(), store);
}

engine::Sequence BotonTutorialDesafioDiarioSiguienteController::QuitarTutorial() {
    co_await engine::WaitRealtime(kEsperaReinicio);
    botonTocado = false;
    numeroTutorial = 0;
    EscribirRotulo(engine::TextKey{"next"});
    engine::GameObject* paginas = gameObject().parent();
    Activar(Hijo(paginas, 0), true);
    Activar(Hijo(paginas, 1), false);
    // Last: hiding the window switches this button off.
    Activar(paginas ? paginas->parent() : nullptr, false);
}

}  // namespace game
