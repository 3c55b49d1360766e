#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace game {

// A line of an end panel: an object whose child 0 holds its text.
void EscribirLinea(engine::GameObject* linea, const std::string& texto);
void MostrarLinea(engine::GameObject* linea);

}  // namespace game
