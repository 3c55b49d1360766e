/*
 * Holds a list of names filled from content and returns one by index, checking both ends so that a
 * bad index reads nothing.
 */
#include "game/career/RangosController.h"

#include "engine/content/Registry.h"

namespace game {

void RangosController::Register() {
    engine::Registry::Instance()
        .Type<RangosController>("RangosController")
        .Field("_rangos", &RangosController::_rangos);
}

std::string RangosController::Nombre(int indice) const {
    if (indice < 0 || static_cast<std::size_t>(indice) >= _rangos.size()) return {};
    return _rangos[static_cast<std::size_t>(indice)];
}

}  // namespace game
