#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace game {

// The price list of bought levels: the entry at index n is what the next level costs a player
// at level n (1 to 40; index 0 is never read).
class PrecioUpgradeCharacterController : public engine::Behaviour {
  public:
    static void Register();
    static constexpr int kEntradas = 41;

    std::vector<int> _precios;

    const std::vector<int>& DevuelvePrecios() const { return _precios; }
    // The price for a player at `nivel`; a level past the list has no price (-1).
    int Precio(int nivel) const;
};

}  // namespace game
