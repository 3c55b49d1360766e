/*
 * Moves the daily challenge cycle along from the main menu and opens the challenge panel or its
 * tutorial on a press. Start looks up the texts, clock, preferences and store, and begins a first
 * cycle if none has started; after that Update takes at most one cycle step per frame. The steps
 * meet through the started flag in the store: ComprobarFin clears it, and the following Update
 * reads it as false and calls RenovarCiclo. The phrase is written after that step, so it shows
 * what the step left in the store.
 */
#include "game/frontend/screens/daily/BotonDesafioDiarioController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/challenge/CicloDesafio.h"
#include "game/frontend/screens/daily/PanelDesafioDiario.h"
#include "game/state/DataManager.h"
#include "game/state/PreferenceKeys.h"

namespace game {

namespace {

constexpr float kOpacidadMundosOscuros = 0.75f;
constexpr engine::Color kColorJugar{0.98f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kColorJugado{1.0f, 0.0f, 0.4f, 1.0f};

// Null for a missing object as well as for one without a Text, so a changed hierarchy costs a
// label and not the cycle.
engine::Text* TextoDe(engine::GameObject* objeto) {
    return objeto ? objeto->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

BotonDesafioDiarioController::BotonDesafioDiarioController()
    : TouchButton("BotonDesafioDiario", {.pressScale = 0.95f, .setsPressedFlag = false}) {}

void BotonDesafioDiarioController::Register() {
    using C = BotonDesafioDiarioController;
    RegisterTouchButton<C>("BotonDesafioDiarioController", "TocandoBotonDesafioDiario",
                           "BotonDesafioDiarioTocado")
        .Field("desafioDiarioIniciado", &C::desafioDiarioIniciado);
}

void BotonDesafioDiarioController::Start() {
    TouchButton::Start();
    engine::GameObject* imagen = gameObject().child(0);
    _textoFraseJugar = TextoDe(imagen ? imagen->child(2) : nullptr);
    _textoTiempoDesafio = TextoDe(gameObject().child(1));
    reloj_ = RelojDelMundo(world());
    preferencias_ = world().services().Get<engine::Preferences>();
    DataManager* store = DataManager::Instance();
    // Without a store the rest of the setup is skipped; Update asks for the instance again each
    // frame until there is one.
    if (!store) return;
    _dm = store;
    // Leaves before the first cycle is begun, so the 24 hours do not start running behind a hidden
    // button.
    if (!store->DevuelvePrimerNivelCompletado()) {
        gameObject().SetActive(false);
        return;
    }
    const int mundo = store->DevuelveMundo();
    if (mundo == 3 || mundo == 4) {
        if (auto* image = imagen ? imagen->GetComponent<engine::Image>() : nullptr)
            image->SetAlpha(kOpacidadMundosOscuros);
    }
    desafioDiarioIniciado = store->DevuelveDesafioDiarioIniciado();
    // The very first cycle: nothing was played yet and the rotation stays where it is.
    if (!desafioDiarioIniciado) IniciarCiclo(*store, RelojDe(reloj_));
}

void BotonDesafioDiarioController::Update() {
    TouchButton::Update();
    if (!_dm) {
        _dm = DataManager::Instance();
        if (_dm) desafioDiarioIniciado = _dm->DevuelveDesafioDiarioIniciado();
        return;
    }
    // Read afresh each frame because others change it too: buying a new challenge ends the cycle
    // from the panel.
    desafioDiarioIniciado = _dm->DevuelveDesafioDiarioIniciado();
    if (desafioDiarioIniciado) {
        ComprobarFin();
    } else {
        RenovarCiclo(*_dm, preferencias_, RelojDe(reloj_));
    }
    EscribirFraseJugar();
}

void BotonDesafioDiarioController::ComprobarFin() {
    // One reading of the clock serves both the comparison and, if the end lies too far ahead, the
    // new end.
    const RelojDesafio reloj = RelojDe(reloj_);
    const std::string& texto = _dm->DevuelveTiempoDesafioDiario();
    const LecturaCiclo fin = LeerFinCiclo(texto, reloj.ahora, reloj.formato);
    switch (fin.estado) {
        case LecturaCiclo::Estado::Corriendo:
            if (_textoTiempoDesafio)
                _textoTiempoDesafio->Show(kTextoTiempoRestante,
                                          ValoresTiempoRestante(fin.segundos));
            return;
        case LecturaCiclo::Estado::Terminado:
            // Only the stored flag changes here; the member still says started until the next
            // Update, which then renews. The time text keeps its last value meanwhile.
            _dm->AsignarDesafioDiarioIniciado(false);
            return;
        case LecturaCiclo::Estado::Ilegible:
            // A cycle that could never end otherwise: ended now, renewed on the next frame.
            engine::DebugLog("Daily challenge end \"" + texto +
                             "\" cannot be read; a new cycle "
                             "starts now");
            _dm->AsignarDesafioDiarioIniciado(false);
            return;
        case LecturaCiclo::Estado::DemasiadoLejos:
            // The clock went back (set by hand, a daylight-saving hour, a trip west): the same
            // cycle, with its challenge and whether it was played, now ends a cycle from now.
            // Ending it would hand out a free new challenge.
            engine::DebugLog("Daily challenge end \"" + texto +
                             "\" lies more than a cycle ahead; the cycle now ends in " +
                             std::to_string(kChallengePeriodHours) + " hours");
            IniciarCiclo(*_dm, reloj);
            return;
    }
}

void BotonDesafioDiarioController::EscribirFraseJugar() {
    if (!_textoFraseJugar) return;
    const bool jugado = _dm->DevuelveDesafioDiarioJugado();
    _textoFraseJugar->Show(jugado ? engine::TextKey{"played"} : engine::TextKey{"play_now"});
    _textoFraseJugar->color = jugado ? kColorJugado : kColorJugar;
}

void BotonDesafioDiarioController::Accion() {
    const DataManager* store = DataManager::Instance();
    // Without a store the tutorial's flag cannot be read; the panel opens then, since
    // IniciarPanelDesafioDiario accepts a null store.
    if (!store || store->DevuelveTutorialDesafioDiarioMostrado()) {
        IniciarPanelDesafioDiario(world(), store);
    } else {
        IniciarTutorialDesafioDiario(world());
    }
}

}  // namespace game
