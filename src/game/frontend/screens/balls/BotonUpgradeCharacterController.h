#pragma once

#include <cstdint>

#include "game/frontend/widgets/PrecioRechazado.h"
#include "game/frontend/widgets/TouchButton.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

class BarraPowerUpgradeCharacter;
class PrecioUpgradeCharacterController;

// "BotonUpgradeCharacter" on the character panel: buys the next player level with coins
// (level + 1, power + 2, experience untouched); locked, with its overlay (child 1), while an
// upgrade runs and for good at the highest level. With too few coins the price shakes.
class BotonUpgradeCharacterController : public TouchButton {
  public:
    BotonUpgradeCharacterController();
    static void Register();

    engine::Text* _textPrecio = nullptr;
    int nivelPlayer = 1;
    int nivelPlayerMax = 40;

    // The price for a player at `nivel`, or -1 when the list has none.
    int DevuelvePrecioNivel(int nivel) const;
    void Bloquear(bool valor) { TouchButton::Bloquear(valor); }
    void CompruebaMonedas();

    void Start() override;
    void Update() override;

  protected:
    void Accion() override;

  private:
    engine::Sequence SubirNivel();
    void EscribirPrecio();
    void Celebrar(bool valor);

    PrecioUpgradeCharacterController* precios_ = nullptr;
    BarraPowerUpgradeCharacter* barra_ = nullptr;
    engine::Animator* personaje_ = nullptr;
    PrecioRechazado rechazo_;
};

}  // namespace game
