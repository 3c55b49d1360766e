#pragma once

#include "game/frontend/widgets/TouchButton.h"

namespace game {

class SeleccionMundoController;

// The two arrows of the world selector. Each steps the selection and is ready again at once;
// the selector locks them (dimmed) where there is no world to step to.

// "BotonMundoAnterior": the previous world.
class BotonFlechaMundoAnteriorController : public TouchButton {
  public:
    BotonFlechaMundoAnteriorController();
    static void Register();

    using TouchButton::Bloquear;

    void Start() override;

  protected:
    void Accion() override;

  private:
    SeleccionMundoController* selector_ = nullptr;
};

// "BotonMundoSiguiente": the next world.
class BotonFlechaMundoSiguienteController : public TouchButton {
  public:
    BotonFlechaMundoSiguienteController();
    static void Register();

    using TouchButton::Bloquear;

    void Start() override;

  protected:
    void Accion() override;

  private:
    SeleccionMundoController* selector_ = nullptr;
};

}  // namespace game
