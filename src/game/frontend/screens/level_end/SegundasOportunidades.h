#pragma once

#include "game/frontend/widgets/TouchButton.h"
#include "game/services/RecompensaVideo.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class DataManager;

// A second chance of the game-over panel, usable once per run: once spent (the store says
// so) it is drawn dimmed at 0.4, still and locked for the rest of the run.
class BotonSegundaOportunidad : public TouchButton {
  public:
    engine::Image* _img = nullptr;       // child 0
    engine::Image* _imgIcono = nullptr;  // child 0 of child 0
    engine::Text* _text = nullptr;       // child 1 of child 0

    void Start() override;
    void Update() override;

  protected:
    using TouchButton::TouchButton;
    virtual bool Gastado(const DataManager& store) const = 0;

  private:
    void AspectoGastado();
};

// "BotonVidasPubli": one more ball, and play goes on from where the ball lies.
class BotonVidasPubliController : public BotonSegundaOportunidad {
  public:
    BotonVidasPubliController();
    static void Register();
    void VidasPubli();

  protected:
    void Accion() override { VidasPubli(); }
    bool Gastado(const DataManager& store) const override;
};

// "BotonReintentar": the hole is played again from its start. A rewarded video watched to its
// end while the button is in the scene gives this new chance too.
class BotonVidasReintentarController : public BotonSegundaOportunidad, public RecompensaVideo {
  public:
    BotonVidasReintentarController();
    static void Register();
    void VidasReintentar();

    Orden OrdenRecompensa() const override { return Orden::NuevaOportunidad; }
    void RecompensarVideo() override { VidasReintentar(); }

  protected:
    void Accion() override { VidasReintentar(); }
    bool Gastado(const DataManager& store) const override;
};

}  // namespace game
