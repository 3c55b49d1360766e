/*
 * Three ways back to the menu that share object and event names but differ in what they do around
 * the trip. The first resets the run and releases the pause, the second first swaps sections of
 * its panel, and the last goes to the menu with the run untouched. All of them reach the menu
 * through IrAlMenu, which does nothing when the scene has no level controller.
 */
#include "game/frontend/screens/level_end/BotonesMenu.h"

#include "game/frontend/screens/pause/ReinicioPartida.h"
#include "game/frontend/widgets/Panels.h"
#include "game/level/GameControl.h"

namespace game {

namespace {

constexpr const char* kNombre = "BotonVolverMenu";
constexpr const char* kTocando = "TocandoBotonVolverMenu";
constexpr const char* kTocado = "BotonVolverMenuTocado";

constexpr TouchButtonForm kFundidoConAnimacion{
    .visibility = TouchButtonForm::Visibility::ExactlyOpaque,
    .stopAnimation = TouchButtonForm::StopAnimation::AfterScaling};

void IrAlMenu(engine::World& world) {
    if (GameControl* level = world.FindObjectOfType<GameControl>()) level->VolverMenu();
}

}  // namespace

BotonMenuController::BotonMenuController() : TouchButton(kNombre, kFundidoConAnimacion) {}

void BotonMenuController::Register() {
    RegisterTouchButton<BotonMenuController>("BotonMenuController", kTocando, kTocado);
}

void BotonMenuController::VolverMenu() {
    ReinicioPartida(world());
    IrAlMenu(world());
    // Last, once the reset is done and the menu has been asked for.
    LiberarPausa(world());
}

BotonMenuController2::BotonMenuController2() : TouchButton(kNombre, kFundidoConAnimacion) {}

void BotonMenuController2::Register() {
    RegisterTouchButton<BotonMenuController2>("BotonMenuController2", kTocando, kTocado)
        .Method("MostrarExperiencia", &BotonMenuController2::MostrarExperiencia)
        .Method("VolverMenu", &BotonMenuController2::VolverMenu);
}

void BotonMenuController2::MostrarExperiencia() {
    // Works on the button's own parent, so the child order there matters: 1 to 4 are hidden, 5 is
    // shown and 0 stays as it was.
    engine::GameObject* panel = gameObject().parent();
    ActivarHijos(panel, 1, 4, false);
    ActivarHijos(panel, 5, 5, true);
}

void BotonMenuController2::VolverMenu() {
    // The same reset as the pause panel's button, but with no pause to release afterwards.
    ReinicioPartida(world());
    IrAlMenu(world());
}

BotonMenuFinalController::BotonMenuFinalController()
    : TouchButton(kNombre, {.visibility = TouchButtonForm::Visibility::ExactlyOpaque}) {}

void BotonMenuFinalController::Register() {
    RegisterTouchButton<BotonMenuFinalController>("BotonMenuFinalController", kTocando, kTocado);
}

void BotonMenuFinalController::VolverMenu() {
    IrAlMenu(world());
}

}  // namespace game
