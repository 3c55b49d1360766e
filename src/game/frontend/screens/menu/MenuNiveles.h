#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace game {

// A bare list of scene loaders for scene controls: the three "Level" scenes, loaded at once
// without the level controller's fade. The last three slots load nothing.
class MenuNiveles : public engine::Behaviour {
  public:
    static void Register();

    void CargarLevel1() { Cargar("Level1.1"); }
    void CargarLevel2() { Cargar("Level2.1"); }
    void CargarLevel3() { Cargar("Level3.1"); }
    void CargarLevel4() {}
    void CargarLevel5() {}
    void CargarLevel6() {}

  private:
    void Cargar(const std::string& escena);
};

}  // namespace game
