/*
 * Fills in and switches on single panel lines, doing nothing when the line, its first child or the
 * Text component is null.
 */
#include "game/level/PanelLines.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

void EscribirLinea(engine::GameObject* linea, const std::string& texto) {
    engine::GameObject* holder = linea ? linea->child(0) : nullptr;
    if (auto* text = holder ? holder->GetComponent<engine::Text>() : nullptr)
        text->ShowLiteral(texto);
}

void MostrarLinea(engine::GameObject* linea) {
    if (linea) linea->SetActive(true);
}

}  // namespace game
