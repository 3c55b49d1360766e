/*
 * Runs the start scene as a chain of sequences that hand over to one another. Start looks up the
 * two canvases and the level controller, writes the default preferences if they were never
 * written, and starts the name sequence. That one waits, reads the stored consent answer and
 * starts either the consent sequence or the menu sequence. The consent sequence leaves a callback
 * with the consent controller, and that callback starts the menu sequence. The pointers found in
 * Start are shared by all the sequences and may be null, so each use checks them.
 */
#include "game/frontend/screens/first_run/PrimeraVezController.h"

#include <string>

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Preferences.h"
#include "game/frontend/screens/first_run/ConsentController.h"
#include "game/level/GameControl.h"
#include "game/state/PreferenceKeys.h"

namespace game {

namespace {

constexpr const char* kCanvasDeveloper = "CanvasDeveloper";
constexpr const char* kCanvasConsent = "CanvasConsent";
constexpr const char* kMenuPrincipal = "MenuPrincipal";
constexpr double kEsperaNombre = 2.5;
constexpr double kEsperaConsent = 1.0;
constexpr double kEsperaMenu = 1.0;

// The switches the game only ever writes as 0 or 1. A damaged or hand-edited file may hold
// anything; each Part copes with it in its own way, and the log says where it started.
void AvisarValoresExtranos(const engine::Preferences& preferences) {
    // Only reports: a strange value is logged and left as it is, so the code that reads these keys
    // must still cope with it. A stored 7 gives one log line, while 0 and 1 give none.
    for (IntPreference key :
         {prefs::kPrimeraVezConsent, prefs::kConsent, prefs::kMusicaActivada, prefs::kIdioma}) {
        const int valor = GetPreference(preferences, key);
        if (valor != 0 && valor != 1)
            engine::DebugLog("Preference " + std::string(key.name) + " holds " +
                             std::to_string(valor) + ", not 0 or 1");
    }
}

}  // namespace

void PrimeraVezController::Register() {
    engine::Registry::Instance()
        .Type<PrimeraVezController>("PrimeraVezController")
        .Method("CargarMenuPrincipal", &PrimeraVezController::CargarMenuPrincipal)
        .Method("CargarNombre", &PrimeraVezController::CargarNombre);
}

void PrimeraVezController::Start() {
    canvasDeveloper_ = Find(kCanvasDeveloper);
    canvasConsent_ = Find(kCanvasConsent);
    if (canvasConsent_) consent_ = canvasConsent_->GetComponentInChildren<ConsentController>(true);
    level_ = FindObjectOfType<GameControl>();
    if (!canvasDeveloper_) engine::DebugLog("Start scene: no CanvasDeveloper, no name screen");
    if (!canvasConsent_) engine::DebugLog("Start scene: no CanvasConsent, no consent screen");
    if (!level_) engine::DebugLog("Start scene: no level controller, the menu cannot be loaded");
    auto* preferences = world().services().Get<engine::Preferences>();
    // A zero here means the defaults have not been written yet. EscribirValoresIniciales sets the
    // key to 1, so later launches keep what the player chose.
    if (preferences && GetPreference(*preferences, prefs::kPrimeraVez) == 0)
        EscribirValoresIniciales();
    // Comes after the defaults are written, so a first launch is checked on its fresh values.
    if (preferences) AvisarValoresExtranos(*preferences);
    StartSequence(IniciarNombre());
}

// Needs the preferences service to exist, as it is dereferenced without a check; Start calls this
// only after finding it. Analytics is optional.
void PrimeraVezController::EscribirValoresIniciales() {
    auto& preferences = *world().services().Get<engine::Preferences>();
    SetPreference(preferences, prefs::kPrimeraVezConsent, 0);
    SetPreference(preferences, prefs::kConsent, prefs::kConsentPersonalizado);
    SetPreference(preferences, prefs::kMusicaActivada, prefs::kMusicaEncendida);
    SetPreference(preferences, prefs::kIdioma, prefs::kIdiomaIngles);
    // The mark is written after the values it stands for. If the run stopped before this line, the
    // key would still be 0 and the next launch would write the defaults again.
    SetPreference(preferences, prefs::kPrimeraVez, 1);
    if (auto* analytics = world().services().Get<engine::Analytics>())
        analytics->CustomEvent("Nivel", {{"level", 1}});
}

void PrimeraVezController::CargarMenuPrincipal() {
    StartSequence(IniciarMenuPrincipal());
}

void PrimeraVezController::CargarNombre() {
    StartSequence(IniciarNombre());
}

engine::Sequence PrimeraVezController::IniciarNombre() {
    if (canvasDeveloper_ && canvasDeveloper_->child(0)) canvasDeveloper_->child(0)->SetActive(true);
    co_await engine::WaitRealtime(kEsperaNombre);
    // The answer is read after the wait, not in Start. With no preferences service it counts as 0,
    // so the player is asked: 1 leads to the menu, 0 to the consent screen, and 7 to the consent
    // screen with a log line.
    const auto* preferences = world().services().Get<engine::Preferences>();
    const int respondido = preferences ? GetPreference(*preferences, prefs::kPrimeraVezConsent) : 0;
    if (respondido == 1) {
        StartSequence(IniciarMenuPrincipal());
    } else {
        // Only 1 says the player answered; anything else would leave the name screen up for
        // ever, so the question is asked again.
        if (respondido != 0)
            engine::DebugLog("primeraVezConsent " + std::to_string(respondido) +
                             " is not an answer: the consent screen is shown");
        StartSequence(IniciarConsent());
    }
    co_await engine::NextFrame();
}

engine::Sequence PrimeraVezController::IniciarConsent() {
    co_await engine::WaitRealtime(kEsperaConsent);
    // The callback is handed over before the children are shown, so no answer can come while
    // nobody is waiting for it.
    if (consent_)
        consent_->EsperarRespuesta(engine::Completion(*this, [this] { CargarMenuPrincipal(); }));
    if (canvasConsent_) {
        for (std::size_t i = 0; i < canvasConsent_->childCount(); ++i)
            canvasConsent_->child(i)->SetActive(true);
    }
    co_await engine::WaitFrames(2);
}

engine::Sequence PrimeraVezController::IniciarMenuPrincipal() {
    // On a launch with consent already answered, the menu load is asked for about 3.5 seconds
    // after Start: 2.5 for the name and 1.0 here. Without a level controller nothing is loaded,
    // which Start has already logged.
    co_await engine::WaitRealtime(kEsperaMenu);
    if (level_) level_->CargarNivel(kMenuPrincipal);
    co_await engine::NextFrame();
}

}  // namespace game
