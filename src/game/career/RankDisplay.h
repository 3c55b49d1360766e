#pragma once

namespace engine {
class GameObject;
}

namespace game {

// How a rank is drawn on a holder object with one emblem child per rank: the emblem's
// child 1 holds, at ranks 0 to 3, the three star images (child 0 of each is its light), and
// from rank 4 on, at its own child 1, the text of the total of stars.

// The emblem of `rango`, or null when the holder has none for it (the rank has no display).
engine::GameObject* Emblema(engine::GameObject* holder, int rango);
// The star image `indice` (0 to 2) of an emblem of ranks 0 to 3, or null.
engine::GameObject* Estrella(engine::GameObject* emblema, int indice);
// The total-of-stars text object of an emblem of rank 4 and above, or null.
engine::GameObject* TextoTotal(engine::GameObject* emblema);
// Tints the first `estrellas` stars gold, keeping each image's opacity.
void TintarEstrellas(engine::GameObject* emblema, int estrellas);
// Writes the total into the emblem's text.
void EscribirTotal(engine::GameObject* emblema, int total);

}  // namespace game
