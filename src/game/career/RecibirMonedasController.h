#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// The coin reception: a gift of coins shown as the coin images of its children flying one
// after another to the counter's icon; the store and the counter are credited after the
// flight. Its parent is the overlay that callers show first.
class RecibirMonedasController : public engine::Behaviour {
  public:
    static void Register();

    void RecibirMonedas(int cantidad);
    // The counter's count-up is done: the overlay goes.
    void MonedasRecibidas();

  private:
    engine::Sequence CrearMonedas(int cantidad);
    engine::Sequence QuitarMonedasRecibidas();
};

}  // namespace game
