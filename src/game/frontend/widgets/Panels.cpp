/*
 * Shows panels and switches runs of children on or off. MostrarPanel finds a panel by name, turns
 * its children on through ActivarHijos and then sets its window's animator going.
 */
#include "game/frontend/widgets/Panels.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

bool MostrarPanel(engine::World& world, std::string_view nombre, EntradaPanel entrada,
                  bool animar) {
    engine::GameObject* panel = world.Find(nombre);
    if (!panel) return false;
    // Both ends are included, so a panel of five children gives 0 to 4, and the backdrop and
    // window alone give 0 to 1.
    const int ultimo =
        entrada == EntradaPanel::TodosLosHijos ? static_cast<int>(panel->childCount()) - 1 : 1;
    ActivarHijos(panel, 0, ultimo, true);
    if (!animar) return true;
    if (engine::GameObject* window = panel->child(1)) {
        if (auto* anim = window->GetComponent<engine::Animator>()) anim->SetBool("Iniciar", true);
    }
    // A panel whose window or animator is missing still counts as shown.
    return true;
}

void ActivarHijos(engine::GameObject* padre, int desde, int hasta, bool activo) {
    if (!padre) return;
    // Taken first, so that what a switched child does in its hooks cannot shift the rest.
    std::vector<engine::GameObject*> children;
    for (int i = desde; i <= hasta; ++i) {
        // A negative position would turn into a huge index in the cast to size_t.
        if (i < 0) continue;
        if (engine::GameObject* child = padre->child(static_cast<std::size_t>(i)))
            children.push_back(child);
    }
    for (engine::GameObject* child : children)
        child->SetActive(activo);
}

}  // namespace game
