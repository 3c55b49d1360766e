#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Text;
}

namespace game {

class SeleccionMundoController;

// The world card under the selector's title: a picture of the selected world and its number,
// so that the player sees which world the arrows have reached. Child 0 holds the pictures,
// the one the world table names for the selected world shown alone; child 1 the text
// "WORLD " and the number, or "COMING SOON" on the slot after the last world.
class VistaMundoSeleccionado : public engine::Behaviour {
  public:
    static void Register();

    void Start() override;
    void Update() override;

  private:
    void Mostrar(int indice);

    SeleccionMundoController* selector_ = nullptr;
    engine::GameObject* imagenes_ = nullptr;
    engine::Text* texto_ = nullptr;
    // By index, the coming-soon slot last; null where the picture is missing.
    std::vector<engine::GameObject*> tarjetas_;
    int mostrado_ = -1;
};

}  // namespace game
