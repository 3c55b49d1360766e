/*
 * Leaves a finished level in two steps, with the rate prompt possibly in between. The attempts are
 * reset on every press; the rest of the reset and the move to the next level happen here only if
 * no prompt opens. Otherwise BotonCerrarRateController does both when the prompt is closed.
 */
#include "game/frontend/screens/level_end/BotonSiguienteController.h"

#include "game/frontend/screens/level_end/PanelRate.h"
#include "game/frontend/screens/pause/ReinicioPartida.h"
#include "game/frontend/widgets/Panels.h"
#include "game/level/GameControl.h"
#include "game/state/DataManager.h"

namespace game {

BotonSiguienteController::BotonSiguienteController()
    : TouchButton("BotonSiguiente",
                  {.visibility = TouchButtonForm::Visibility::ExactlyOpaque,
                   .stopAnimation = TouchButtonForm::StopAnimation::AfterScaling}) {}

void BotonSiguienteController::Register() {
    RegisterTouchButton<BotonSiguienteController>("BotonSiguienteController",
                                                  "TocandoBotonSiguiente", "BotonSiguienteTocado");
}

void BotonSiguienteController::Accion() {
    StartSequence(Siguiente());
}

engine::Sequence BotonSiguienteController::Siguiente() {
    ReinicioPartida(world(), PasosReinicio::SoloIntentos);
    if (GameControl* level = FindObjectOfType<GameControl>()) {
        DataManager* store = FindObjectOfType<DataManager>();
        // Without a store nobody can tell whether the player rated already: no prompt.
        const bool pedirValoracion = level->world > 0 && store && !store->rateMostrado;
        // The panel is opened only when a rating is due, as the first test cuts the second short.
        // In world 0 it is never tried; in world 1, unrated, it is, and if it cannot be shown the
        // game moves straight on.
        if (!pedirValoracion ||
            !MostrarPanel(world(), kCanvasRate, EntradaPanel::TodosLosHijos, true)) {
            ReinicioPartida(world(), PasosReinicio::SinIntentos);
            level->SiguienteNivel();
        }
        // With the prompt open the way on is the prompt's; this button stays pressed.
    }
    co_await engine::NextFrame();
}

}  // namespace game
