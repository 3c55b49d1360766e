/*
 * Opens the tutorial panel from its own object: Start checks the store's flag and, if the tutorial
 * is still due, a sequence waits, pauses the ball, shows the children and starts the window's
 * animation. With no store there is no tutorial.
 */
#include "game/frontend/screens/first_run/TutorialWorlds.h"

#include "engine/anim/Animator.h"
#include "engine/content/Registry.h"
#include "game/frontend/widgets/Panels.h"
#include "game/level/CheckPause.h"
#include "game/state/DataManager.h"

namespace game {

namespace {
constexpr double kEsperaTutorial = 0.5;
}

void TutorialWorlds::Register() {
    engine::Registry::Instance().Type<TutorialWorlds>("TutorialWorlds");
}

void TutorialWorlds::Start() {
    const DataManager* store = DataManager::Instance();
    if (store && !store->DevuelveTutorial1Mostrado()) StartSequence(IniciarTutorial());
}

engine::Sequence TutorialWorlds::IniciarTutorial() {
    co_await engine::WaitRealtime(kEsperaTutorial);
    if (CheckPause* pause = CheckPause::Instance()) pause->PausarBola();
    // The count becomes an int before the subtraction, so three children give the range 0 to 2 and
    // none gives 0 to -1 instead of a huge unsigned number.
    ActivarHijos(&gameObject(), 0, static_cast<int>(gameObject().childCount()) - 1, true);
    engine::GameObject* ventana = gameObject().child(1);
    if (auto* anim = ventana ? ventana->GetComponent<engine::Animator>() : nullptr)
        anim->SetBool("Iniciar", true);
}

}  // namespace game
