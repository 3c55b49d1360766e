#pragma once

#include <utility>
#include <vector>

#include "game/frontend/widgets/TouchButton.h"
#include "game/services/RecompensaVideo.h"

namespace engine {
class ColorTarget;
class Image;
}  // namespace engine

namespace game {

// "BotonMonedasPubli": 50 free coins for a rewarded video watched to its end. Until it is
// pressed it follows the ad service: dimmed and locked, with its icon, label and "FREE" badge,
// while no video is ready, and usable again once one is. Once it has paid it stays dimmed and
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
    void Avivar();

    bool recompensado_ = false;
    bool atenuado_ = false;
    // What dims with it (the icon, the label and the badge), with the alpha the scene gave.
    std::vector<std::pair<engine::ColorTarget*, float>> graficos_;
};

}  // namespace game
