/*
 * Holds which world is selected and keeps the title, the arrows and the start button in step with
 * it. Start takes both the first selection and the upper limit from the stored world, capped to
 * the world table. The arrows then call AsignarMundoSiguiente or AsignarMundoAnterior, which move
 * the index by one and rewrite the title without testing a range; the range holds because Update
 * locks the arrow that would leave it. Other classes read the index through
 * DevuelveMundoSeleccionado.
 */
#include "game/frontend/screens/menu/SeleccionMundoController.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/career/RangosController.h"
#include "game/frontend/screens/menu/BotonIniciarJuegoController.h"
#include "game/frontend/screens/menu/BotonesFlechaMundo.h"
#include "game/state/DataManager.h"
#include "game/state/WorldTable.h"

namespace game {

namespace {

constexpr float kTamanoTitulo = 34.0f;
// The two titles too long for the usual size.
constexpr float kTamanoTituloLargo = 30.0f;

// Compares the title's text key, not the text finally displayed, and needs an exact match in lower
// case.
bool TituloLargo(const std::string& titulo) {
    return titulo == "experienced" || titulo == "professional";
}

}  // namespace

void SeleccionMundoController::Register() {
    using S = SeleccionMundoController;
    engine::Registry::Instance()
        .Type<S>("SeleccionMundoController")
        .Field("mundoGuardado", &S::mundoGuardado)
        .Field("mundoGuardadoCopia", &S::mundoGuardadoCopia)
        .Field("mundoSeleccionado", &S::mundoSeleccionado)
        .Field("_rangos", &S::_rangos)
        .Method("AsignarMundoSiguiente", &S::AsignarMundoSiguiente)
        .Method("AsignarMundoAnterior", &S::AsignarMundoAnterior);
}

void SeleccionMundoController::Start() {
    botonFlechaSig = gameObject().child(0);
    botonFlechaAnte = gameObject().child(1);
    engine::GameObject* titulo = gameObject().child(2);
    _textMundo = titulo ? titulo->GetComponent<engine::Text>() : nullptr;
    if (botonFlechaSig)
        flechaSiguiente_ = botonFlechaSig->GetComponent<BotonFlechaMundoSiguienteController>();
    if (botonFlechaAnte)
        flechaAnterior_ = botonFlechaAnte->GetComponent<BotonFlechaMundoAnteriorController>();
    botonIniciar_ = FindObjectOfType<BotonIniciarJuegoController>();

    comingSoon_ = WorldsOf(world()).ComingSoonIndex();
    if (DataManager* store = DataManager::Instance()) mundoGuardado = store->DevuelveMundo();
    mundoGuardadoCopia = mundoGuardado;
    mundoSeleccionado = mundoGuardado;
    // Completing worlds raises `mundo` to the coming-soon slot at most; anything else comes
    // from a damaged save, and the selection still has to land on a world that exists.
    if (mundoGuardado > comingSoon_ || mundoGuardado < 0) {
        // With ten worlds the slot is 10, so a stored 14 becomes 10 and a stored -2 becomes 0.
        // mundoGuardado keeps the raw value; only the limit and the selection are capped.
        const int tope = mundoGuardado > comingSoon_ ? comingSoon_ : 0;
        engine::DebugLog("World " + std::to_string(mundoGuardado) +
                         " of the save is out of range: the selection starts at " +
                         std::to_string(tope));
        mundoGuardadoCopia = tope;
        mundoSeleccionado = tope;
    }

    if (auto* rangos = FindObjectOfType<RangosController>()) _rangos = rangos->DevuelveRangos();
    // One title more than there are worlds is needed, as the coming-soon slot has its own: eleven
    // for ten worlds. A shortfall is only logged here, and EscribirTitulo blanks the titles that
    // are missing.
    if (_rangos.size() <= static_cast<std::size_t>(comingSoon_)) {
        engine::DebugLog("Only " + std::to_string(_rangos.size()) + " world titles for " +
                         std::to_string(comingSoon_ + 1) + " worlds");
    }
    EscribirTitulo();
}

void SeleccionMundoController::Update() {
    if (flechaAnterior_) flechaAnterior_->Bloquear(mundoSeleccionado <= 0);
    // With a limit of 4, selections 0 to 3 free the next arrow and uncover the start button, while
    // 4 falls through and locks the arrow.
    if (mundoSeleccionado < mundoGuardadoCopia) {
        if (flechaSiguiente_) flechaSiguiente_->Bloquear(false);
        if (botonIniciar_) botonIniciar_->MostrarBoton(true);
        return;
    }
    if (flechaSiguiente_) flechaSiguiente_->Bloquear(true);
    // On the furthest world below the last slot the cover stays as it is.
    if (mundoSeleccionado >= comingSoon_ && botonIniciar_) botonIniciar_->MostrarBoton(false);
}

void SeleccionMundoController::AsignarMundoSiguiente() {
    ++mundoSeleccionado;
    // Reset before the title is written, because EscribirTitulo only sets the smaller size.
    // Without this, a short title reached from "experienced" would stay at 30.
    if (_textMundo) _textMundo->fontSize = kTamanoTitulo;
    EscribirTitulo();
}

void SeleccionMundoController::AsignarMundoAnterior() {
    --mundoSeleccionado;
    if (_textMundo) _textMundo->fontSize = kTamanoTitulo;
    EscribirTitulo();
}

void SeleccionMundoController::EscribirTitulo() {
    if (!_textMundo) return;
    const bool hay =
        mundoSeleccionado >= 0 && static_cast<std::size_t>(mundoSeleccionado) < _rangos.size();
    // An index without a title blanks the text, so the previous world's title does not stay on
    // screen.
    if (!hay) {
        _textMundo->ShowLiteral("");
        return;
    }
    const std::string& rango = _rangos[static_cast<std::size_t>(mundoSeleccionado)];
    _textMundo->Show(engine::TextKey{rango});
    if (TituloLargo(rango)) _textMundo->fontSize = kTamanoTituloLargo;
}

}  // namespace game
