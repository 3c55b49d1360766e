#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace game {

// The names of the ranks, which also title the worlds (index = rank, or world 0 to 10).
class RangosController : public engine::Behaviour {
  public:
    static void Register();

    std::vector<std::string> _rangos;

    const std::vector<std::string>& DevuelveRangos() const { return _rangos; }
    // The name at `indice`, or "" past either end of the list (a damaged save's rank).
    std::string Nombre(int indice) const;
};

}  // namespace game
