/*
 * Opens the challenge panel or its tutorial for the buttons that ask for them. Both functions look
 * their canvas up by name on each call and report through the result whether it was there.
 */
#include "game/frontend/screens/daily/PanelDesafioDiario.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/frontend/widgets/Panels.h"
#include "game/state/DataManager.h"

namespace game {

namespace {
constexpr std::size_t kFondo = 0;
constexpr std::size_t kVentanaInicio = 1;
constexpr std::size_t kVentanaJugado = 2;
}  // namespace

bool IniciarPanelDesafioDiario(engine::World& world, const DataManager* store) {
    engine::GameObject* panel = world.Find(kCanvasDesafioDiario);
    if (!panel) {
        engine::DebugLog(std::string("Panel not found: ") + kCanvasDesafioDiario);
        return false;
    }
    if (engine::GameObject* fondo = panel->child(kFondo)) fondo->SetActive(true);
    const bool jugado = store && store->DevuelveDesafioDiarioJugado();
    engine::GameObject* ventana = panel->child(jugado ? kVentanaJugado : kVentanaInicio);
    // True means the panel was found; a missing window does not turn it into a failure.
    if (!ventana) return true;
    ventana->SetActive(true);
    // Starts the entrance, on a window that is already active by then.
    if (auto* anim = ventana->GetComponent<engine::Animator>()) anim->SetBool("Iniciar", true);
    return true;
}

bool IniciarTutorialDesafioDiario(engine::World& world) {
    if (MostrarPanel(world, kCanvasTutorialDesafioDiario, EntradaPanel::TodosLosHijos)) return true;
    engine::DebugLog(std::string("Panel not found: ") + kCanvasTutorialDesafioDiario);
    return false;
}

}  // namespace game
