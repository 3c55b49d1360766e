/*
 * Turns a press on either arrow into one step of the world selector. The base class does the work;
 * each derived class supplies an object name and the selector method to call. No range is checked
 * here: the arrows rely on SeleccionMundoController::Update to lock them at either end.
 */
#include "game/frontend/screens/menu/BotonesFlechaMundo.h"

#include "game/frontend/screens/menu/SeleccionMundoController.h"

namespace game {

namespace {
constexpr TouchButtonForm kFlecha{.lock = TouchButtonForm::Lock::Dimming};
}

BotonFlechaMundo::BotonFlechaMundo(const char* objectName, Paso paso)
    : TouchButton(objectName, kFlecha), paso_(paso) {}

void BotonFlechaMundo::Start() {
    // The override replaces the base Start, so the base's own setup runs only through this call.
    TouchButton::Start();
    selector_ = FindObjectOfType<SeleccionMundoController>();
}

void BotonFlechaMundo::Accion() {
    // Calls through the stored member pointer, which for the next arrow means
    // AsignarMundoSiguiente. Without a selector in the scene the press changes no selection.
    if (selector_) (selector_->*paso_)();
    botonTocado = false;
}

BotonFlechaMundoAnteriorController::BotonFlechaMundoAnteriorController()
    : BotonFlechaMundo("BotonMundoAnterior", &SeleccionMundoController::AsignarMundoAnterior) {}

void BotonFlechaMundoAnteriorController::Register() {
    RegisterTouchButton<BotonFlechaMundoAnteriorController>("BotonFlechaMundoAnteriorController",
                                                            "TocandoBotonFlechaMundoAnterior",
                                                            "BotonFlechaMundoAnteriorTocado");
}

BotonFlechaMundoSiguienteController::BotonFlechaMundoSiguienteController()
    : BotonFlechaMundo("BotonMundoSiguiente", &SeleccionMundoController::AsignarMundoSiguiente) {}

void BotonFlechaMundoSiguienteController::Register() {
    RegisterTouchButton<BotonFlechaMundoSiguienteController>("BotonFlechaMundoSiguienteController",
                                                             "TocandoBotonFlechaMundoSiguiente",
                                                             "BotonFlechaMundoSiguienteTocado");
}

}  // namespace game
