#include "game/frontend/screens/first_run/BotonTutorialOKController.h"

#include "engine/anim/Animator.h"
#include "game/frontend/screens/balls/PanelNames.h"
#include "game/frontend/widgets/Panels.h"
#include "game/level/CheckPause.h"
#include "game/level/GameControl.h"
#include "game/state/DataManager.h"

namespace game {

namespace {
constexpr double kEsperaQuitar = 0.3;
}  // namespace

BotonTutorialOKController::BotonTutorialOKController() : TouchButton("BotonOK", {}) {}

void BotonTutorialOKController::Register() {
    RegisterTouchButton<BotonTutorialOKController>("BotonTutorialOKController", "TocandoBotonOK",
                                                   "BotonOKTocado");
}

void BotonTutorialOKController::Start() {
    TouchButton::Start();
    // Otherwise the level start, a moment later, would let the ball go under the open
    // tutorial.
    if (GameControl* level = FindObjectOfType<GameControl>()) level->CompruebaTutorial = true;
}

void BotonTutorialOKController::Accion() {
    // CerrarTutorial.
    engine::GameObject* panel = Find(kCanvasTutorial);
    engine::GameObject* ventana = panel ? panel->child(1) : nullptr;
    if (auto* anim = ventana ? ventana->GetComponent<engine::Animator>() : nullptr)
        anim->SetBool("Iniciar", false);
    if (DataManager* store = DataManager::Instance()) store->AsignarTutorial1Mostrado(true);
    StartSequence(QuitarTutorial());
}

engine::Sequence BotonTutorialOKController::QuitarTutorial() {
    co_await engine::WaitRealtime(kEsperaQuitar);
    botonTocado = false;
    engine::GameObject* ventana = gameObject().parent();
    CheckPause* pause = CheckPause::Instance();
    // Hiding the window switches this button off, which ends the sequence after this step.
    ActivarHijos(ventana ? ventana->parent() : nullptr, 0, 1, false);
    if (pause) pause->RenaudarBola();
}

}  // namespace game
