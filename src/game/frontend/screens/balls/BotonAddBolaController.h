#pragma once

#include <cstdint>

#include "game/frontend/widgets/PrecioRechazado.h"
#include "game/frontend/widgets/TouchButton.h"

namespace engine {
class Text;
}

namespace game {

// "BotonAddBola" on the ball selection panel: rents one more ball for the next run at a price
// that rises with each rental (200, 500, 1K, 2K); locked once 6 balls are in hand. With too
// few coins the price shakes.
class BotonAddBolaController : public TouchButton {
  public:
    BotonAddBolaController();
    static void Register();

    int precioBolaAlquilada = 200;
    engine::Text* _textPrecio = nullptr;

    void Bloquear(bool valor) { TouchButton::Bloquear(valor); }
    void CompruebaMonedas();
    void AddBola();
    void ActualizarPrecioBolaAlquilada();

    void Start() override;
    void Update() override;

  protected:
    void Accion() override { CompruebaMonedas(); }

  private:
    std::int64_t ultimoFrame_ = -1;  // a second tap of one frame rents nothing
    PrecioRechazado rechazo_;
};

}  // namespace game
