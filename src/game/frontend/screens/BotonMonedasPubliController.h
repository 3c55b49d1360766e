#pragma once

#include "game/frontend/widgets/TouchButton.h"
#include "game/services/RecompensaVideo.h"

namespace engine {
class Image;
}

namespace game {

// "BotonMonedasPubli": 50 free coins for a rewarded video watched to its end. Usable only when
// a video was loaded as its scene started; otherwise, and once it has paid, it is dimmed and
// locked for the rest of the visit.
class BotonMonedasPubliController : public TouchButton, public RecompensaVideo {
  public:
    static constexpr int kMonedas = 50;

    BotonMonedasPubliController();
    static void Register();

    engine::Image* _img = nullptr;  // child 0
    bool videoCargado = false;

    // The reward: the coin reception overlay (child 5 of the button's grandparent) shows the
    // coins flying in, and the coins are credited.
    void SumarMonedas();
    using TouchButton::AsignarTocado;
    using TouchButton::Bloquear;

    Orden OrdenRecompensa() const override { return Orden::MonedasGratis; }
    void RecompensarVideo() override { SumarMonedas(); }

    void Start() override;
    void Update() override;

  protected:
    void Accion() override;

  private:
    void Atenuar();

    bool recompensado_ = false;
};

}  // namespace game
