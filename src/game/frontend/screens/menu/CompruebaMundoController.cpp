#include "game/frontend/screens/menu/CompruebaMundoController.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/gfx/Camera.h"
#include "game/frontend/screens/menu/MundosMenu.h"
#include "game/frontend/widgets/Panels.h"
#include "game/state/DataManager.h"

namespace game {

void CompruebaMundoController::Register() {
    engine::Registry::Instance()
        .Type<CompruebaMundoController>("CompruebaMundoController")
        .Field("mundo", &CompruebaMundoController::mundo);
}

void CompruebaMundoController::Start() {
    if (DataManager* store = DataManager::Instance()) mundo = store->DevuelveMundo();
    engine::GameObject* escenario =
        mundo >= 0 ? gameObject().child(static_cast<std::size_t>(mundo)) : nullptr;
    if (!escenario) {
        // A damaged save: the backdrop stays as the scene has it rather than going blank.
        engine::DebugLog("No menu backdrop for world " + std::to_string(mundo));
    } else if (mundo > 0) {
        ActivarHijos(&gameObject(), 0, static_cast<int>(gameObject().childCount()) - 1, false);
        escenario->SetActive(true);
    }
    const auto zoom = ZoomFondoMenu(mundo);
    engine::Camera* camera = engine::Camera::Main(world());
    if (zoom && camera) camera->orthographicSize = *zoom;
}

}  // namespace game
