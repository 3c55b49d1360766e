/*
 * Shows an offer of another game and takes it away again. AnuncioController::Start decides whether
 * the offer's children appear. The get button opens the store link and follows its outcome in a
 * sequence: success writes a preference that Start checks on later visits, and failure keeps the
 * offer. The close button sets a flag in DataManager instead. Both buttons hide the offer through
 * their parent, so they must be direct children of the object that holds it.
 */
#include "game/frontend/screens/offers/AnuncioController.h"

#include <optional>
#include <string>

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/UrlOpener.h"
#include "game/frontend/screens/offers/IdJuegoHermano.h"
#include "game/frontend/widgets/Panels.h"
#include "game/state/DataManager.h"
#include "game/state/PreferenceKeys.h"

namespace game {

namespace {

// The last index, itself included: children 0 to 3 are switched, four in all.
constexpr int kUltimoHijo = 3;
constexpr double kEsperaQuitar = 0.3;

void OcultarOferta(engine::GameObject* oferta) {
    ActivarHijos(oferta, 0, kUltimoHijo, false);
}

// Outside the sequence: a lambda in a sequence's frame has no linkage of its own.
engine::WaitAwaiter EsperarResultado(std::shared_ptr<const engine::UrlOutcome> resultado) {
    // The lambda holds its own shared_ptr, so the outcome stays alive for as long as it is being
    // polled.
    return engine::WaitUntil([resultado] { return *resultado != engine::UrlOutcome::Pending; });
}

}  // namespace

void AnuncioController::Register() {
    engine::Registry::Instance().Type<AnuncioController>("AnuncioController");
}

void AnuncioController::Start() {
    const DataManager* store = DataManager::Instance();
    if (!store || !store->DevuelvePrimerNivelCompletado()) return;
    const auto* preferences = world().services().Get<engine::Preferences>();
    // 1 is the value QuitarAnuncio writes once the store page has opened. Without a preferences
    // service this test is passed over and the DataManager checks decide alone.
    if (preferences && GetPreference(*preferences, prefs::kAnuncioTamrelMostrado) == 1) return;
    if (store->DevuelveAnuncioTamrelMostrado() || store->DevuelvePartidaIniciada()) return;
    ActivarHijos(&gameObject(), 0, kUltimoHijo, true);
}

BotonAnuncioConseguirController::BotonAnuncioConseguirController()
    : TouchButton("BotonAnuncioConseguir", {}) {}

void BotonAnuncioConseguirController::Register() {
    RegisterTouchButton<BotonAnuncioConseguirController>("BotonAnuncioConseguirController",
                                                         "TocandoBotonAnuncioConseguir",
                                                         "BotonAnuncioConseguirTocado")
        .Method("CargarReservar", &BotonAnuncioConseguirController::CargarReservar);
}

void BotonAnuncioConseguirController::CargarReservar() {
    const std::optional<std::string> enlace = engine::StoreLink(kIdJuegoHermano);
    auto* opener = world().services().Get<engine::UrlOpener>();
    if (!enlace) {
        MantenerOferta("not an application identifier: " + std::string(kIdJuegoHermano));
    } else if (!opener) {
        MantenerOferta("no URL opener for " + *enlace);
    } else {
        // The link is opened here, before the sequence starts; the sequence only watches the
        // outcome.
        StartSequence(QuitarAnuncio(*enlace, opener->OpenURLFollowed(*enlace)));
    }
}

// Both parameters are taken by value because a coroutine keeps them in its frame. A reference to
// the caller's local link would dangle once CargarReservar had returned during the wait.
engine::Sequence BotonAnuncioConseguirController::QuitarAnuncio(
    std::string enlace, std::shared_ptr<const engine::UrlOutcome> resultado) {
    // The desktop tells only when its opener ends; the button stays pressed until then.
    if (*resultado == engine::UrlOutcome::Pending) co_await EsperarResultado(resultado);
    if (*resultado != engine::UrlOutcome::Opened) {
        // A page that never opened is no reason to take the offer away for good.
        MantenerOferta(enlace + " did not open");
        co_return;
    }
    // Written before the offer is hidden, since hiding it switches off this button, which owns the
    // sequence.
    if (auto* preferences = world().services().Get<engine::Preferences>())
        SetPreference(*preferences, prefs::kAnuncioTamrelMostrado, 1);
    co_await engine::WaitRealtime(kEsperaQuitar);
    OcultarOferta(gameObject().parent());
    co_await engine::NextFrame();
}

// Each failure path ends here: an invalid identifier, no opener, or a page that did not open. The
// pressed mark is cleared so the player can try again.
void BotonAnuncioConseguirController::MantenerOferta(const std::string& motivo) {
    engine::DebugLog("Sister-game offer kept: " + motivo);
    AsignarTocado(false);
}

BotonCerrarAnuncioController::BotonCerrarAnuncioController()
    : TouchButton("BotonCerrarAnuncio", {}) {}

void BotonCerrarAnuncioController::Register() {
    RegisterTouchButton<BotonCerrarAnuncioController>(
        "BotonCerrarAnuncioController", "TocandoBotonCerrarAnuncio", "BotonCerrarAnuncioTocado")
        .Method("CerrarAnuncio", &BotonCerrarAnuncioController::CerrarAnuncio);
}

void BotonCerrarAnuncioController::Accion() {
    CerrarAnuncio();
    // Only a press clears the mark; a direct call to the registered CerrarAnuncio leaves it alone.
    AsignarTocado(false);
}

void BotonCerrarAnuncioController::CerrarAnuncio() {
    StartSequence(QuitarAnuncio());
}

engine::Sequence BotonCerrarAnuncioController::QuitarAnuncio() {
    // Set before hiding, and the preference is left untouched, unlike on the store path.
    if (DataManager* store = DataManager::Instance()) store->AsignarAnuncioTamrelMostrado(true);
    // The button hides itself with the offer; the sequence belongs to it, so it ends here.
    OcultarOferta(gameObject().parent());
    co_await engine::NextFrame();
}

}  // namespace game
