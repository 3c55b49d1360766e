#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class LocalClock;
class Text;
}  // namespace engine

namespace game {

class DataManager;

// A countdown text of the running challenge cycle ("ENDS IN 5H") on its own object. Only
// reads: ending and renewing a cycle are the menu button's.
class CompruebaTiempoDesafioDiario : public engine::Behaviour {
  public:
    static void Register();

    bool desafioDiarioIniciado = false;

    void Start() override;
    void Update() override;

  private:
    DataManager* _dm = nullptr;
    engine::Text* _textoTiempoDesafio = nullptr;
    const engine::LocalClock* reloj_ = nullptr;
};

}  // namespace game
