#pragma once

namespace game {

// A rewarded offer in the loaded scene that the ad service hands an earned reward to. The
// offers live in the front end; the service knows them only by this.
class RecompensaVideo {
  public:
    // The order in which offers are paid when several are in the scene: the new chance
    // before the free coins.
    enum class Orden { NuevaOportunidad = 0, MonedasGratis = 1 };

    virtual ~RecompensaVideo() = default;
    virtual Orden OrdenRecompensa() const = 0;
    virtual void RecompensarVideo() = 0;
};

}  // namespace game
