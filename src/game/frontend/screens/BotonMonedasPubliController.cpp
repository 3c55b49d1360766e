#include "game/frontend/screens/BotonMonedasPubliController.h"

#include "engine/ui/Image.h"
#include "game/career/RecibirMonedasController.h"
#include "game/services/AdsScript.h"
#include "game/state/DataManager.h"

namespace game {

namespace {
constexpr float kAlphaAtenuado = 0.4f;
constexpr std::size_t kRecepcion = 5;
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
    if (AdsScript* ads = AdsScript::Instance()) videoCargado = ads->RewardedVideoCargado();
    if (!videoCargado) Atenuar();
}

void BotonMonedasPubliController::Update() {
    // A video that loads later does not revive the button before its scene comes again.
    if (!videoCargado) Atenuar();
    TouchButton::Update();
}

void BotonMonedasPubliController::Atenuar() {
    DetenerAnimacion();
    if (_img) _img->SetAlpha(kAlphaAtenuado);
    bloqueado = true;
}

void BotonMonedasPubliController::Accion() {
    // Without a video the press does nothing and the button stays pressed.
    AdsScript* ads = AdsScript::Instance();
    if (ads && ads->RewardedVideoCargado()) ads->ShowRewardBasedVideo();
}

void BotonMonedasPubliController::SumarMonedas() {
    if (!DataManager::Instance()) return;
    // One visit pays once, even if another video's reward comes while the button is here.
    if (recompensado_) return;
    recompensado_ = true;
    engine::GameObject* abuelo = gameObject().parent() ? gameObject().parent()->parent() : nullptr;
    engine::GameObject* overlay = abuelo ? abuelo->child(kRecepcion) : nullptr;
    if (overlay) overlay->SetActive(true);
    auto* recepcion =
        overlay ? overlay->GetComponentInChildren<RecibirMonedasController>() : nullptr;
    if (!recepcion) recepcion = FindObjectOfType<RecibirMonedasController>();
    if (recepcion) recepcion->RecibirMonedas(kMonedas);
    Atenuar();
}

}  // namespace game
