#include "game/frontend/screens/menu/BotonesFlechaMundo.h"

#include "game/frontend/screens/menu/SeleccionMundoController.h"

namespace game {

namespace {
constexpr TouchButtonForm kFlecha{.lock = TouchButtonForm::Lock::Dimming};
}

BotonFlechaMundoAnteriorController::BotonFlechaMundoAnteriorController()
    : TouchButton("BotonMundoAnterior", kFlecha) {}

void BotonFlechaMundoAnteriorController::Register() {
    RegisterTouchButton<BotonFlechaMundoAnteriorController>("BotonFlechaMundoAnteriorController",
                                                            "TocandoBotonFlechaMundoAnterior",
                                                            "BotonFlechaMundoAnteriorTocado");
}

void BotonFlechaMundoAnteriorController::Start() {
    TouchButton::Start();
    selector_ = FindObjectOfType<SeleccionMundoController>();
}

void BotonFlechaMundoAnteriorController::Accion() {
    if (selector_) selector_->AsignarMundoAnterior();
    botonTocado = false;
}

BotonFlechaMundoSiguienteController::BotonFlechaMundoSiguienteController()
    : TouchButton("BotonMundoSiguiente", kFlecha) {}

void BotonFlechaMundoSiguienteController::Register() {
    RegisterTouchButton<BotonFlechaMundoSiguienteController>("BotonFlechaMundoSiguienteController",
                                                             "TocandoBotonFlechaMundoSiguiente",
                                                             "BotonFlechaMundoSiguienteTocado");
}

void BotonFlechaMundoSiguienteController::Start() {
    TouchButton::Start();
    selector_ = FindObjectOfType<SeleccionMundoController>();
}

void BotonFlechaMundoSiguienteController::Accion() {
    if (selector_) selector_->AsignarMundoSiguiente();
    botonTocado = false;
}

}  // namespace game
