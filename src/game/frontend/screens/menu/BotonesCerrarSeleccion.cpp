/*
 * Closes a selection panel in two stages: the window's animator is told to leave, then after a
 * short wait the panel's children are switched off. The opener hands over a Completion through
 * EsperarCierre beforehand, and the sequence completes it just before the children go. The two
 * concrete classes add only their names and the number of children.
 */
#include "game/frontend/screens/menu/BotonesCerrarSeleccion.h"

#include "engine/anim/Animator.h"
#include "game/frontend/widgets/Panels.h"

namespace game {

namespace {
constexpr double kEsperaCerrarSeleccion = 0.3;
}

BotonCerrarSeleccion::BotonCerrarSeleccion(std::string nombreObjeto, int hijos)
    : TouchButton(std::move(nombreObjeto), {}), hijos_(hijos) {}

void BotonCerrarSeleccion::Accion() {
    StartSequence(CerrarSeleccion());
    // Ready again at once: the panel's leave does not wait for the button.
    botonTocado = false;
}

engine::Sequence BotonCerrarSeleccion::CerrarSeleccion() {
    engine::GameObject* window = gameObject().parent();
    if (window) {
        if (auto* anim = window->GetComponent<engine::Animator>()) anim->SetBool("Iniciar", false);
    }
    // The children stay active through this wait so that the window's leave can be seen; without
    // it they would vanish at once.
    co_await engine::WaitRealtime(kEsperaCerrarSeleccion);
    botonTocado = false;
    // Before the panel goes: hiding it switches this button off, which ends the sequence.
    alCerrar_.Complete();
    // Read afresh after the wait, so the pointer taken before the suspension is not relied on.
    window = gameObject().parent();
    // The range includes its end: with hijos_ at 3, children 0, 1 and 2 of the panel go, while the
    // panel object itself is not switched here.
    ActivarHijos(window ? window->parent() : nullptr, 0, hijos_ - 1, false);
}

BotonCerrarSeleccionCampoController::BotonCerrarSeleccionCampoController()
    : BotonCerrarSeleccion("BotonCerrarSeleccionCampo", 3) {}

void BotonCerrarSeleccionCampoController::Register() {
    RegisterTouchButton<BotonCerrarSeleccionCampoController>("BotonCerrarSeleccionCampoController",
                                                             "TocandoBotonCerrarSeleccionCampo",
                                                             "BotonCerrarSeleccionCampoTocado");
}

BotonCerrarSeleccionBolasController::BotonCerrarSeleccionBolasController()
    : BotonCerrarSeleccion("BotonCerrarSeleccionBolas", 3) {}

void BotonCerrarSeleccionBolasController::Register() {
    RegisterTouchButton<BotonCerrarSeleccionBolasController>("BotonCerrarSeleccionBolasController",
                                                             "TocandoBotonCerrarSeleccionBolas",
                                                             "BotonCerrarSeleccionBolasTocado");
}

}  // namespace game
