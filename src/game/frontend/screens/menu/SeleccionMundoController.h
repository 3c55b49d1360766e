#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Text;
}

namespace game {

class BotonFlechaMundoAnteriorController;
class BotonFlechaMundoSiguienteController;
class BotonIniciarJuegoController;

// The world selector of the field selection panel: one world at a time under its title, the
// two arrows stepping as far as the player has unlocked, and the start button's coming-soon
// cover on the last slot. Its children: 0 the next arrow, 1 the previous arrow, 2 the title.
class SeleccionMundoController : public engine::Behaviour {
  public:
    static void Register();

    // The store's `mundo` as the selector found it, uncapped.
    int mundoGuardado = 0;
    // The highest index that can be selected.
    int mundoGuardadoCopia = 0;
    int mundoSeleccionado = 0;
    engine::Text* _textMundo = nullptr;
    engine::GameObject* botonFlechaSig = nullptr;
    engine::GameObject* botonFlechaAnte = nullptr;
    // World titles by index; the rank names once the holder of the names is found.
    std::vector<std::string> _rangos = std::vector<std::string>(100);

    void AsignarMundoSiguiente();
    void AsignarMundoAnterior();
    int DevuelveMundoSeleccionado() const { return mundoSeleccionado; }

    void Start() override;
    void Update() override;

  private:
    void EscribirTitulo();

    BotonFlechaMundoSiguienteController* flechaSiguiente_ = nullptr;
    BotonFlechaMundoAnteriorController* flechaAnterior_ = nullptr;
    BotonIniciarJuegoController* botonIniciar_ = nullptr;
    // The coming-soon slot's index: the world table's count of worlds.
    int comingSoon_ = 0;
};

}  // namespace game
