/*
 * Plays a table of reveal steps as one awaitable sequence.
 */
#include "game/level/PanelReveal.h"

#include "engine/core/GameObject.h"

namespace game {

// Taken by value, so the sequence owns its steps across the waits, whatever the caller does.
engine::Sequence Revelar(engine::GameObject* panel, std::vector<PasoRevelar> pasos) {
    for (const PasoRevelar& paso : pasos) {
        for (int hijo : paso.hijos) {
            engine::GameObject* c = panel ? panel->child(static_cast<std::size_t>(hijo)) : nullptr;
            if (c) c->SetActive(true);
        }
        if (paso.espera > 0.0) co_await engine::WaitRealtime(paso.espera);
    }
}

}  // namespace game
