/*
 * Registers six loader methods by name for scene controls; those that name a scene go through
 * Cargar, which checks that it exists before loading it.
 */
#include "game/frontend/screens/menu/MenuNiveles.h"

#include "engine/content/Registry.h"
#include "engine/content/SceneFiles.h"
#include "engine/core/Log.h"

namespace game {

void MenuNiveles::Register() {
    using M = MenuNiveles;
    engine::Registry::Instance()
        .Type<M>("MenuNiveles")
        .Method("CargarLevel1", &M::CargarLevel1)
        .Method("CargarLevel2", &M::CargarLevel2)
        .Method("CargarLevel3", &M::CargarLevel3)
        .Method("CargarLevel4", &M::CargarLevel4)
        .Method("CargarLevel5", &M::CargarLevel5)
        .Method("CargarLevel6", &M::CargarLevel6);
}

void MenuNiveles::Cargar(const std::string& escena) {
    // A missing scene is refused here, as the level controller refuses one: the menu stays.
    const auto* scenes = world().services().Get<engine::SceneFiles>();
    // Without a SceneFiles service there is nothing to ask, and the load goes ahead unchecked.
    // With one, an unknown scene is logged and the current one stays.
    if (scenes && !scenes->SceneExists(escena)) {
        engine::DebugLog("Scene not found: " + escena);
        return;
    }
    world().LoadScene(escena);
}

}  // namespace game
