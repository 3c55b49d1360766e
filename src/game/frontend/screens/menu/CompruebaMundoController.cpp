/*
 * Picks the main menu's backdrop once, at Start, from the world held by DataManager. That index
 * leads to a scenery row of the world table, whose name finds the child to show and whose zoom
 * sets the main camera. Both lookups must succeed first; otherwise the children and the camera
 * stay as they were.
 */
#include "game/frontend/screens/menu/CompruebaMundoController.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/gfx/Camera.h"
#include "game/frontend/widgets/Panels.h"
#include "game/state/DataManager.h"
#include "game/state/WorldTable.h"

namespace game {

void CompruebaMundoController::Register() {
    engine::Registry::Instance()
        .Type<CompruebaMundoController>("CompruebaMundoController")
        .Field("mundo", &CompruebaMundoController::mundo);
}

void CompruebaMundoController::Start() {
    if (DataManager* store = DataManager::Instance()) mundo = store->DevuelveMundo();
    const MenuScenery* escena = WorldsOf(world()).Scenery(mundo);
    engine::GameObject* escenario = escena ? gameObject().FindChild(escena->backdrop) : nullptr;
    if (!escena) {
        // A damaged save: the backdrop stays as the scene has it rather than going blank.
        engine::DebugLog("No menu backdrop for world " + std::to_string(mundo));
        return;
    }
    if (!escenario) {
        engine::DebugLog("No menu backdrop \"" + escena->backdrop + "\" for world " +
                         std::to_string(mundo));
        return;
    }
    // World 0 gets only its zoom and leaves the children as the scene has them. From world 1 on,
    // all children go off before the chosen one comes on, so no other stays visible.
    if (mundo > 0) {
        ActivarHijos(&gameObject(), 0, static_cast<int>(gameObject().childCount()) - 1, false);
        escenario->SetActive(true);
    }
    if (engine::Camera* camera = engine::Camera::Main(world()))
        camera->orthographicSize = escena->zoom;
}

}  // namespace game
