#pragma once

namespace engine {
class World;
}

namespace game {

// Coins spent and coins credited, the one way every button and reward does it: the store's
// total changes and is saved, and the scene's coin counter follows.

// Pays `precio` when the store holds that many coins: the total lowered and saved, the counter
// showing it at once. Refused, with nothing changed, when the coins are short, the price is
// below 0, or there is no store.
bool PagarMonedas(engine::World& world, int precio);

// Credits `cantidad` coins: the total raised (held at the top of the range) and saved, and the
// counter counting them in (also without a store). Returns the new total (0 without a store).
int AcreditarMonedas(engine::World& world, int cantidad);

}  // namespace game
