#pragma once

#include <string_view>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// Panels are objects named "Canvas..." whose child 0 is the backdrop and child 1 the window;
// the window's animator enters on "Iniciar" true and leaves on false. The leave belongs to
// the close button (TouchButton::QuitarPanel).

enum class EntradaPanel {
    FondoYVentana,  // children 0 and 1
    TodosLosHijos,
};

// Shows the loaded panel named `nombre` and, with `animar`, starts its window's enter.
// False, with nothing changed, when there is no such panel.
bool MostrarPanel(engine::World& world, std::string_view nombre,
                  EntradaPanel entrada = EntradaPanel::FondoYVentana, bool animar = true);

// Switches the children `desde` to `hasta` (both included) of `padre` on or off; missing
// positions are skipped.
void ActivarHijos(engine::GameObject* padre, int desde, int hasta, bool activo);

}  // namespace game
