/*
 * Runs the ball-selection tutorial from a single button. Each press moves numeroTutorial on by one
 * page until the last, where a press starts the coin gift and a sequence that records the tutorial
 * as shown, waits, plays the window out and opens the ball selection.
 */
#include "game/frontend/screens/balls/BotonTutorialSeleccionBolasSiguienteController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/career/RecibirMonedasController.h"
#include "game/frontend/screens/balls/PanelNames.h"
#include "game/frontend/widgets/Panels.h"
#include "game/state/DataManager.h"

namespace game {

namespace {

constexpr double kEsperaMonedas = 2.5;
constexpr double kEsperaSalida = 0.5;

engine::GameObject* Hijo(engine::GameObject* padre, int i) {
    // The sign is tested before the cast, which would turn -1 into a huge index. A null parent
    // gives null, so lookups can be nested without a check at each level.
    return padre && i >= 0 ? padre->child(static_cast<std::size_t>(i)) : nullptr;
}

void Activar(engine::GameObject* objeto, bool activo) {
    if (objeto) objeto->SetActive(activo);
}

}  // namespace

BotonTutorialSeleccionBolasSiguienteController::BotonTutorialSeleccionBolasSiguienteController()
    : TouchButton("BotonSiguiente", {.setsPressedFlag = false}) {}

void BotonTutorialSeleccionBolasSiguienteController::Register() {
    using C = BotonTutorialSeleccionBolasSiguienteController;
    RegisterTouchButton<C>("BotonTutorialSeleccionBolasSiguienteController",
                           "TocandoBotonSiguiente", "BotonSiguienteTocado")
        .Field("numeroTutorial", &C::numeroTutorial)
        .Method("QuitarBotonComenzarTocado", &C::QuitarBotonComenzarTocado);
}

void BotonTutorialSeleccionBolasSiguienteController::IniciarSiguienteTutorial() {
    engine::GameObject* paginas = gameObject().parent();
    if (numeroTutorial > 1) {
        // The last page: from here on the button takes no more presses.
        botonTocado = true;
        engine::GameObject* overlay = Hijo(paginas ? paginas->parent() : nullptr, 2);
        Activar(overlay, true);
        auto* recepcion =
            overlay ? overlay->GetComponentInChildren<RecibirMonedasController>() : nullptr;
        // The overlay is searched first; a reception found elsewhere serves when the overlay or
        // its component is missing.
        if (!recepcion) recepcion = FindObjectOfType<RecibirMonedasController>();
        if (recepcion) recepcion->RecibirMonedas(kMonedasRegalo);
        StartSequence(QuitarTutorialSeleccionBolas());
        return;
    }
    // The counter is the child index too, so the old page is hidden before the increment and the
    // new one shown after it. From 0, the first press hides child 0 and shows child 1; the second
    // shows child 2 and changes the label.
    Activar(Hijo(paginas, numeroTutorial), false);
    ++numeroTutorial;
    Activar(Hijo(paginas, numeroTutorial), true);
    if (numeroTutorial == 2) {
        engine::GameObject* etiqueta = Hijo(Hijo(&gameObject(), 0), 0);
        if (auto* texto = etiqueta ? etiqueta->GetComponent<engine::Text>() : nullptr)
            texto->Show(engine::TextKey{"got_it_exclaim"});
    }
}

engine::Sequence BotonTutorialSeleccionBolasSiguienteController::QuitarTutorialSeleccionBolas() {
    // Recorded before the waits, so leaving the scene while the coins fly does not bring the
    // tutorial back.
    if (DataManager* store = DataManager::Instance())
        store->AsignarTutorialSeleccionBolasMostrado(true);
    co_await engine::WaitRealtime(kEsperaMonedas);
    // Looked up only after the wait, so no panel pointer is held across those 2.5 seconds.
    if (engine::GameObject* panel = Find(kCanvasTutorialSeleccionBolas)) {
        Activar(panel->child(0), false);
        engine::GameObject* ventana = panel->child(1);
        if (auto* anim = ventana ? ventana->GetComponent<engine::Animator>() : nullptr)
            anim->SetBool("Iniciar", false);
    }
    // Gives the window time to play out; the selection is asked for about 3 seconds after the
    // press.
    co_await engine::WaitRealtime(kEsperaSalida);
    if (!MostrarPanel(world(), kCanvasSeleccionBolas, EntradaPanel::TodosLosHijos))
        engine::DebugLog(std::string("Panel not found: ") + kCanvasSeleccionBolas);
    co_await engine::NextFrame();
}

}  // namespace game
