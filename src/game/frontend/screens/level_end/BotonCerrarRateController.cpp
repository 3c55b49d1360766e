#include "game/frontend/screens/level_end/BotonCerrarRateController.h"

#include "engine/anim/Animator.h"
#include "engine/content/SceneFiles.h"
#include "game/frontend/screens/level_end/PanelRate.h"
#include "game/frontend/widgets/Panels.h"
#include "game/level/GameControl.h"
#include "game/state/RunReset.h"

namespace game {

namespace {
constexpr double kEsperaCerrarRate = 0.5;
}  // namespace

BotonCerrarRateController::BotonCerrarRateController() : TouchButton("BotonCerrarRate", {}) {}

void BotonCerrarRateController::Register() {
    RegisterTouchButton<BotonCerrarRateController>(
        "BotonCerrarRateController", "TocandoBotonCerrarRate", "BotonCerrarRateTocado");
}

void BotonCerrarRateController::Accion() {
    StartSequence(CerrarRate());
}

engine::Sequence BotonCerrarRateController::CerrarRate() {
    engine::GameObject* panel = Find(kCanvasRate);
    engine::GameObject* ventana = panel ? panel->child(1) : nullptr;
    if (auto* anim = ventana ? ventana->GetComponent<engine::Animator>() : nullptr)
        anim->SetBool("Iniciar", false);
    co_await engine::WaitRealtime(kEsperaCerrarRate);
    ReinicioPartida(world(), PasosReinicio::SinIntentos);
    GameControl* level = FindObjectOfType<GameControl>();
    bool siguiente = level != nullptr;
    if (level) {
        auto* scenes = world().services().Get<engine::SceneFiles>();
        siguiente = !scenes || scenes->SceneExists(level->SiguienteLevelName);
        level->SiguienteNivel();
    }
    // When nothing comes next (the level refused a missing scene, and logged it), the prompt
    // must not stay over the world-complete panel as a screen without a way on: it goes, and
    // that panel's menu button is the way back.
    if (!siguiente) {
        panel = Find(kCanvasRate);
        if (panel) ActivarHijos(panel, 0, static_cast<int>(panel->childCount()) - 1, false);
    }
    co_await engine::NextFrame();
}

}  // namespace game
