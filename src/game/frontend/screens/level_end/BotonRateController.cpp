/*
 * Answers the rate prompt in two stages. The press tries to open the store page and records the
 * answer at once; a sequence then swaps the window's contents after a second.
 */
#include "game/frontend/screens/level_end/BotonRateController.h"

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "game/frontend/screens/level_end/IdAplicacion.h"
#include "game/frontend/screens/level_end/PanelRate.h"
#include "game/frontend/widgets/Panels.h"
#include "game/state/DataManager.h"

namespace game {

namespace {
constexpr double kEsperaAgradecimiento = 1.0;
}  // namespace

BotonRateController::BotonRateController() : TouchButton("BotonRate", {}) {}

void BotonRateController::Register() {
    RegisterTouchButton<BotonRateController>("BotonRateController", "TocandoBotonRate",
                                             "BotonRateTocado");
}

void BotonRateController::Accion() {
    const std::optional<std::string> enlace = engine::StoreLink(kIdAplicacion);
    auto* opener = world().services().Get<engine::UrlOpener>();
    // The link is empty when the identifier is not a valid one. Either failure is only logged, and
    // the press carries on as usual.
    if (!enlace) {
        engine::DebugLog("Not an application identifier: " + std::string(kIdAplicacion));
    } else if (!opener) {
        engine::DebugLog("No URL opener: " + *enlace + " not opened");
    } else {
        // Whatever the desktop makes of it, the player asked to rate: the prompt is done.
        opener->OpenURL(*enlace);
    }
    // Reached on all three paths above, so the prompt counts as answered even if no page was
    // opened.
    if (DataManager* store = DataManager::Instance()) store->AsignarRateMostrado(true);
    StartSequence(IniciarAgradecimiento());
}

engine::Sequence BotonRateController::IniciarAgradecimiento() {
    co_await engine::WaitRealtime(kEsperaAgradecimiento);
    // The panel is looked up after the wait, so no pointer to it is held across that second.
    engine::GameObject* panel = Find(kCanvasRate);
    engine::GameObject* ventana = panel ? panel->child(1) : nullptr;
    // The question (window children 1 to 3) gives way to the thank-you (4 and 5).
    ActivarHijos(ventana, 1, 3, false);
    ActivarHijos(ventana, 4, 5, true);
}

}  // namespace game
