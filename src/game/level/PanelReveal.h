#pragma once

#include <vector>

#include "engine/core/Sequence.h"

namespace engine {
class GameObject;
}

namespace game {

// One step of an end panel coming in: these children switch on, then the panel waits this
// many real seconds (0: none).
struct PasoRevelar {
    std::vector<int> hijos;
    double espera = 0.0;
};

// Switches the children of `panel` on step by step; missing children are skipped. Awaited
// inside the sequence of the behaviour that reveals the panel.
engine::Sequence Revelar(engine::GameObject* panel, std::vector<PasoRevelar> pasos);

}  // namespace game
