#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Text;
}

namespace game {

class SeleccionMundoController;

// The world card under the selector's title: a picture of the selected world and its number,
// so that the player sees which world the arrows have reached. Child 0 holds one picture
// per world index (the one selected shown alone), child 1 the text "WORLD " and the number,
// or "COMING SOON" on the last slot.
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
    int mostrado_ = -1;
};

}  // namespace game
