/*
 * Ties a free-coins button to the state of a rewarded video. Start collects the graphics that
 * belong to the offer with their scene alphas, and Update then polls the ad service until a press
 * or a payment, dimming or reviving the button through Atenuar and Avivar. A press goes to Accion,
 * which shows the video; the reward comes back through RecompensarVideo into SumarMonedas, which
 * pays once and leaves the button dimmed. The flags botonTocado, recompensado_ and atenuado_
 * decide which of these steps may run.
 */
#include "game/frontend/screens/offers/BotonMonedasPubliController.h"

#include "engine/core/ColorTarget.h"
#include "engine/ui/Image.h"
#include "game/career/RecibirMonedasController.h"
#include "game/services/AdsScript.h"
#include "game/state/DataManager.h"

namespace game {

namespace {
constexpr float kAlphaAtenuado = 0.4f;
constexpr std::size_t kRecepcion = 5;
constexpr const char* kInsignia = "Gratis";  // the badge beside the offer

// Walks the object and its children recursively, appending each ColorTarget found with its current
// alpha. A null object adds nothing, so callers can pass a child that may be missing. The alpha is
// read at the moment of the call, so this has to run before anything is dimmed.
void Graficos(engine::GameObject* o, std::vector<std::pair<engine::ColorTarget*, float>>& out) {
    if (!o) return;
    for (const auto& c : o->components()) {
        if (auto* g = dynamic_cast<engine::ColorTarget*>(c.get()))
            out.emplace_back(g, g->GetColor().a);
    }
    for (std::size_t i = 0; i < o->childCount(); ++i)
        Graficos(o->child(i), out);
}
}  // namespace

BotonMonedasPubliController::BotonMonedasPubliController() : TouchButton("BotonMonedasPubli", {}) {}

void BotonMonedasPubliController::Register() {
    using C = BotonMonedasPubliController;
    RegisterTouchButton<C>("BotonMonedasPubliController", "TocandoBotonMonedasPubli",
                           "BotonMonedasPubliTocado")
        .Field<bool>("videoCargado", &C::videoCargado)
        .Method("SumarMonedas", &C::SumarMonedas);
}

void BotonMonedasPubliController::Start() {
    TouchButton::Start();
    engine::GameObject* imagen = gameObject().child(0);
    _img = imagen ? imagen->GetComponent<engine::Image>() : nullptr;
    // The alphas are taken before the first Atenuar below; taken afterwards they would be 0.4 and
    // Avivar would have nothing brighter to go back to.
    Graficos(imagen, graficos_);
    engine::GameObject* oferta = gameObject().parent();
    engine::GameObject* abuelo = oferta ? oferta->parent() : nullptr;
    // The badge is not under the button but among the children of the grandparent, so it is looked
    // up there by name. Without a grandparent the loop does not run.
    for (std::size_t i = 0; abuelo && i < abuelo->childCount(); ++i) {
        if (abuelo->child(i)->name() == kInsignia) Graficos(abuelo->child(i), graficos_);
    }
    if (AdsScript* ads = AdsScript::Instance()) videoCargado = ads->RewardedVideoCargado();
    if (!videoCargado) Atenuar();
}

void BotonMonedasPubliController::Update() {
    // Until it is pressed, the button shows whether a video is ready now: the service asks
    // again after a failed load, so one may come while the menu is shown.
    if (!botonTocado && !recompensado_) {
        AdsScript* ads = AdsScript::Instance();
        // A missing ad service counts as no video. After a press this block is skipped, so
        // videoCargado keeps its last value and the button does not dim because the video has been
        // used up.
        videoCargado = ads && ads->RewardedVideoCargado();
        // Guarded by atenuado_, so the colours and the lock are restored once per change and not
        // on each frame with a video ready.
        if (videoCargado && atenuado_) Avivar();
    }
    // Done before the base update, so that the lock is already set when TouchButton::Update runs.
    if (!videoCargado || recompensado_) Atenuar();
    TouchButton::Update();
}

void BotonMonedasPubliController::Atenuar() {
    DetenerAnimacion();
    for (auto& [grafico, alpha] : graficos_) {
        engine::Color c = grafico->GetColor();
        // The alpha is set, not multiplied: a graphic at 0.8 goes to 0.4, and Avivar later puts it
        // back to the stored 0.8.
        c.a = kAlphaAtenuado;
        grafico->SetColor(c);
    }
    if (_img) _img->SetAlpha(kAlphaAtenuado);
    bloqueado = true;
    atenuado_ = true;
}

void BotonMonedasPubliController::Avivar() {
    for (auto& [grafico, alpha] : graficos_) {
        engine::Color c = grafico->GetColor();
        c.a = alpha;
        grafico->SetColor(c);
    }
    bloqueado = false;
    atenuado_ = false;
}

void BotonMonedasPubliController::Accion() {
    // Without a video the press does nothing and the button stays pressed.
    AdsScript* ads = AdsScript::Instance();
    // Asked again at the press, since videoCargado holds the answer of an earlier update.
    if (ads && ads->RewardedVideoCargado()) ads->ShowRewardBasedVideo();
}

void BotonMonedasPubliController::SumarMonedas() {
    // Leaves before recompensado_ is set, so a reward that comes without a DataManager does not
    // use up the visit's one payment.
    if (!DataManager::Instance()) return;
    // One visit pays once, even if another video's reward comes while the button is here.
    if (recompensado_) return;
    recompensado_ = true;
    engine::GameObject* abuelo = gameObject().parent() ? gameObject().parent()->parent() : nullptr;
    engine::GameObject* overlay = abuelo ? abuelo->child(kRecepcion) : nullptr;
    // The overlay is switched on before its controller is looked up and handed the coins. If the
    // overlay or its controller is not found, the scene is searched for one instead.
    if (overlay) overlay->SetActive(true);
    auto* recepcion =
        overlay ? overlay->GetComponentInChildren<RecibirMonedasController>() : nullptr;
    if (!recepcion) recepcion = FindObjectOfType<RecibirMonedasController>();
    if (recepcion) recepcion->RecibirMonedas(kMonedas);
    Atenuar();
}

}  // namespace game
