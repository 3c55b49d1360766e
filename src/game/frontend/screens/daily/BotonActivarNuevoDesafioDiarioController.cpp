/*
 * Buys another daily challenge after one was played. CompruebaMonedas takes the payment and clears
 * the two challenge flags in the DataManager; a sequence then plays the played window out and
 * brings the start window in on the same panel. The flag cambiando_ links the two, set before the
 * sequence starts and cleared after its wait.
 */
#include "game/frontend/screens/daily/BotonActivarNuevoDesafioDiarioController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/career/PagosMonedas.h"
#include "game/frontend/widgets/Panels.h"
#include "game/state/DataManager.h"

namespace game {

namespace {
constexpr double kEsperaVentana = 0.3;
constexpr int kFondo = 0;
constexpr int kVentanaInicio = 1;
constexpr int kVentanaJugado = 2;
}  // namespace

BotonActivarNuevoDesafioDiarioController::BotonActivarNuevoDesafioDiarioController()
    : TouchButton("BotonActivarNuevoDesafio", {.setsPressedFlag = false}) {}

void BotonActivarNuevoDesafioDiarioController::Register() {
    using C = BotonActivarNuevoDesafioDiarioController;
    RegisterTouchButton<C>("BotonActivarNuevoDesafioDiarioController",
                           "TocandoBotonActivarDesafioDiario", "BotonActivarDesafioDiarioTocado")
        .Field("precioNuevoDesafio", &C::precioNuevoDesafio);
}

void BotonActivarNuevoDesafioDiarioController::CompruebaMonedas() {
    DataManager* store = DataManager::Instance();
    // While the windows change, a further press ends here, before PagarMonedas, so one change is
    // paid for once.
    if (!store || cambiando_) return;
    if (!PagarMonedas(world(), precioNuevoDesafio)) {
        engine::DebugLog("New challenge refused: " + std::to_string(store->DevuelveMonedas()) +
                         " coins of " + std::to_string(precioNuevoDesafio));
        rechazo_.Mostrar(*this, gameObject().FindChild("Imagen/Precio"));
        return;
    }
    // Both flags are cleared only once the payment went through; a refusal returns above and
    // leaves the played challenge as it was.
    store->AsignarDesafioDiarioIniciado(false);
    store->AsignarDesafioDiarioJugado(false);
    cambiando_ = true;
    StartSequence(IniciarNuevoDesafio());
}

engine::Sequence BotonActivarNuevoDesafioDiarioController::IniciarNuevoDesafio() {
    engine::GameObject* ventana = gameObject().parent();
    if (auto* anim = ventana ? ventana->GetComponent<engine::Animator>() : nullptr)
        anim->SetBool("Iniciar", false);
    co_await engine::WaitRealtime(kEsperaVentana);
    // Cleared here and not at the end, because hiding the played window ends the sequence and a
    // later line would not run.
    cambiando_ = false;
    // Fetched again, so that the pointer from before the wait is not used after it.
    ventana = gameObject().parent();
    engine::GameObject* panel = ventana ? ventana->parent() : nullptr;
    if (!panel) co_return;
    // The start window enters as any front panel does, with the backdrop that keeps taps off
    // the menu behind it. Hiding the played window switches this button off too, which ends
    // the sequence, so the start window is taken first.
    ActivarHijos(panel, kFondo, kVentanaInicio, true);
    if (engine::GameObject* inicio = panel->child(static_cast<std::size_t>(kVentanaInicio))) {
        // Set after ActivarHijos has switched the window on, so the entry animation is asked of an
        // active object.
        if (auto* anim = inicio->GetComponent<engine::Animator>()) anim->SetBool("Iniciar", true);
    }
    // First and last index are the same, so this hides child 2 alone and leaves the backdrop and
    // the start window showing. It must stay the last step.
    ActivarHijos(panel, kVentanaJugado, kVentanaJugado, false);
}

}  // namespace game
