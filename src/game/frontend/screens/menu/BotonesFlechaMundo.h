#pragma once

#include "game/frontend/widgets/TouchButton.h"

namespace game {

class SeleccionMundoController;

// The two arrows of the world selector. Each steps the selection and is ready again at once;
// the selector locks them (dimmed) where there is no world to step to.
class BotonFlechaMundo : public TouchButton {
  public:
    using TouchButton::Bloquear;

    void Start() override;

  protected:
    using Paso = void (SeleccionMundoController::*)();
    BotonFlechaMundo(const char* objectName, Paso paso);
    void Accion() override;

  private:
    Paso paso_;
    SeleccionMundoController* selector_ = nullptr;
};

// "BotonMundoAnterior": the previous world.
class BotonFlechaMundoAnteriorController : public BotonFlechaMundo {
  public:
    BotonFlechaMundoAnteriorController();
    static void Register();
};

// "BotonMundoSiguiente": the next world.
class BotonFlechaMundoSiguienteController : public BotonFlechaMundo {
  public:
    BotonFlechaMundoSiguienteController();
    static void Register();
};

}  // namespace game
