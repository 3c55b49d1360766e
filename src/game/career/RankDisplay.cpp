/*
 * Finds the parts of a rank emblem by child position and writes the player's stars into them. The
 * lookups pass null along, so a missing holder, emblem or part ends in no drawing. Child 1 of an
 * emblem means different things by rank, so the caller must pick the star or the total functions
 * to match.
 */
#include "game/career/RankDisplay.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/career/CareerRules.h"

namespace game {

// Negative ranks are refused before the cast, which would turn them into huge unsigned indices.
engine::GameObject* Emblema(engine::GameObject* holder, int rango) {
    if (!holder || rango < 0) return nullptr;
    return holder->child(static_cast<std::size_t>(rango));
}

engine::GameObject* Estrella(engine::GameObject* emblema, int indice) {
    engine::GameObject* estrellas = emblema ? emblema->child(1) : nullptr;
    if (!estrellas || indice < 0) return nullptr;
    return estrellas->child(static_cast<std::size_t>(indice));
}

engine::GameObject* TextoTotal(engine::GameObject* emblema) {
    engine::GameObject* marco = emblema ? emblema->child(1) : nullptr;
    return marco ? marco->child(1) : nullptr;
}

// Stars past the count keep the colour they have; nothing is reset here.
void TintarEstrellas(engine::GameObject* emblema, int estrellas) {
    // A damaged save may hold any count; there are only three stars to light.
    const int n = std::clamp(estrellas, 0, career::kEstrellasPorRango);
    for (int i = 0; i < n; ++i) {
        engine::GameObject* star = Estrella(emblema, i);
        auto* image = star ? star->GetComponent<engine::Image>() : nullptr;
        if (image) image->color = {1.0f, 0.95f, 0.0f, image->color.a};
    }
}

void EscribirTotal(engine::GameObject* emblema, int total) {
    engine::GameObject* texto = TextoTotal(emblema);
    if (auto* text = texto ? texto->GetComponent<engine::Text>() : nullptr)
        text->ShowLiteral(std::to_string(total));
}

}  // namespace game
