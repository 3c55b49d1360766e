/*
 * Refreshes both ball counts from DataManager on each Update and tints the child icons from the
 * first one on. Without a store the field values are used as they are.
 */
#include "game/career/ActualizarBolasExtrasSeleccionadas.h"

#include <algorithm>

#include "engine/content/Registry.h"
#include "engine/ui/Image.h"
#include "game/state/DataManager.h"

namespace game {

void ActualizarBolasExtrasSeleccionadas::Register() {
    using C = ActualizarBolasExtrasSeleccionadas;
    engine::Registry::Instance()
        .Type<C>("ActualizarBolasExtrasSeleccionadas")
        .Field("bolasEnPosesion", &C::bolasEnPosesion)
        .Field("bolasAlquiladas", &C::bolasAlquiladas);
}

void ActualizarBolasExtrasSeleccionadas::Update() {
    if (DataManager* store = DataManager::Instance()) {
        bolasEnPosesion = store->DevuelveTiros();
        bolasAlquiladas = store->DevuelveBolasAlquiladas();
    }
    const int iconos = static_cast<int>(gameObject().childCount());
    const int blancas = std::clamp(bolasEnPosesion, 0, iconos);
    // Rented balls get only the icons left over, and the upper bound cannot go below 0. With 5
    // icons, 4 owned and 3 rented, 4 turn white and 1 green.
    const int verdes = std::clamp(bolasAlquiladas, 0, iconos - blancas);
    // Icons past the two counts keep the colour they had.
    for (int i = 0; i < blancas + verdes; ++i) {
        engine::GameObject* icon = gameObject().child(static_cast<std::size_t>(i));
        if (auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr) {
            image->color = i < blancas ? engine::Color{1, 1, 1, 1} : engine::Color{0, 1, 0, 1};
        }
    }
}

}  // namespace game
