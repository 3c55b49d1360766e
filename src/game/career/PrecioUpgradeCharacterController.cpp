/*
 * Reads a list of prices from content, checking each entry, and looks one up by level.
 */
#include "game/career/PrecioUpgradeCharacterController.h"

#include "engine/content/Registry.h"

namespace game {

void PrecioUpgradeCharacterController::Register() {
    engine::Registry::Instance()
        .Type<PrecioUpgradeCharacterController>("PrecioUpgradeCharacterController")
        .Custom(
            "_precios",
            [](PrecioUpgradeCharacterController& c, const engine::Json& j,
               engine::LoadContext& ctx) {
                // Failing before the clear keeps the earlier list; a bad entry further on leaves
                // those before it, so [10, -1] ends as [10].
                if (!j.is_array()) return ctx.Fail("expected a list of prices");
                c._precios.clear();
                for (const engine::Json& p : j) {
                    // The type is tested first, so only integers are converted, and the upper
                    // limit fits an int.
                    if (!p.is_number_integer() || p.get<long long>() < 0 ||
                        p.get<long long>() > 1000000000)
                        return ctx.Fail("a price must be a whole number from 0 to 1000000000");
                    c._precios.push_back(p.get<int>());
                }
            },
            [](const PrecioUpgradeCharacterController& c) { return engine::Json(c._precios); });
}

int PrecioUpgradeCharacterController::Precio(int nivel) const {
    // With 41 entries, levels 0 to 40 have a price and 41 gives -1.
    if (nivel < 0 || static_cast<std::size_t>(nivel) >= _precios.size()) return -1;
    return _precios[static_cast<std::size_t>(nivel)];
}

}  // namespace game
