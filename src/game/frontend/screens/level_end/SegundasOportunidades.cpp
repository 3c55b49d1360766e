/*
 * Runs the two second chances of the game-over panel on one shared base. The store holds whether
 * each chance is spent; the base asks it through Gastado at the start and on every update, and
 * draws and locks the button accordingly. The actions mark their chance in the store before giving
 * anything, so the locked look follows from the store and needs no call from them.
 */
#include "game/frontend/screens/level_end/SegundasOportunidades.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/CheckPause.h"
#include "game/level/GameControl.h"
#include "game/level/GameOverController.h"
#include "game/play/Ball.h"
#include "game/state/DataManager.h"

namespace game {

namespace {

constexpr float kAlphaGastado = 0.4f;

template <typename T>
T* ComponentOf(engine::GameObject* o) {
    // Accepts null, so Start can follow a chain of children that may be missing and simply end up
    // with a null component.
    return o ? o->GetComponent<T>() : nullptr;
}

// A spent button fades whole: its caption's outline and shadow and its frame's border with it.
void Atenuar(engine::Image* img) {
    if (!img) return;
    img->SetAlpha(kAlphaGastado);
    img->borderColor.a = kAlphaGastado;
}

void Atenuar(engine::Text* text) {
    if (!text) return;
    text->SetAlpha(kAlphaGastado);
    text->outlineColor.a = kAlphaGastado;
    // Takes the smaller value so that fading never strengthens a shadow: 0.8 drops to 0.4, while
    // 0.25 stays at 0.25.
    text->shadowColor.a = std::min(text->shadowColor.a, kAlphaGastado);
}

}  // namespace

void BotonSegundaOportunidad::Start() {
    // The base starts first, so the spent look applied at the end of this method is not undone by
    // it.
    TouchButton::Start();
    engine::GameObject* fondo = gameObject().child(0);
    _img = ComponentOf<engine::Image>(fondo);
    _imgIcono = ComponentOf<engine::Image>(fondo ? fondo->child(0) : nullptr);
    _text = ComponentOf<engine::Text>(fondo ? fondo->child(1) : nullptr);
    if (DataManager* store = DataManager::Instance(); store && Gastado(*store)) AspectoGastado();
}

void BotonSegundaOportunidad::Update() {
    // A spent button gets its look again on every update and skips the base update, so the base's
    // own update cannot bring it back to life. With no store it behaves as an ordinary button.
    if (DataManager* store = DataManager::Instance(); store && Gastado(*store)) {
        AspectoGastado();
        return;
    }
    TouchButton::Update();
}

void BotonSegundaOportunidad::AspectoGastado() {
    // The animation is stopped before the scale is set, so the button rests at full size and not
    // at whatever point its pulse had reached.
    DetenerAnimacion();
    transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    Atenuar(_img);
    if (_imgIcono) _imgIcono->SetAlpha(kAlphaGastado);
    Atenuar(_text);
    visible = true;
    bloqueado = true;
}

BotonVidasPubliController::BotonVidasPubliController()
    : BotonSegundaOportunidad("BotonVidasPubli",
                              {.visibility = TouchButtonForm::Visibility::AtLeastOpaque,
                               .stopAnimation = TouchButtonForm::StopAnimation::BeforeScaling}) {}

void BotonVidasPubliController::Register() {
    RegisterTouchButton<BotonVidasPubliController>(
        "BotonVidasPubliController", "TocandoBotonVidasPubli", "BotonVidasPubliTocado")
        .Method("VidasPubli", &BotonVidasPubliController::VidasPubli);
}

bool BotonVidasPubliController::Gastado(const DataManager& store) const {
    return store.DevuelveBotonBolaExtraUtilizado();
}

void BotonVidasPubliController::VidasPubli() {
    DataManager* store = DataManager::Instance();
    // Without a store the use could not be recorded, so nothing is given.
    if (!store) return;
    store->AsignarBotonBolaExtra(true);
    // One shot is added before the game-over panel goes and the ball is let go, so play resumes
    // with a shot in hand. Each step has its own check, and a missing object skips only that step.
    if (Ball* ball = FindObjectOfType<Ball>()) ball->SumarTiro(1);
    if (auto* gameOver = FindObjectOfType<GameOverController>()) gameOver->QuitarGameOver();
    if (CheckPause* pause = CheckPause::Instance()) pause->RenaudarBola();
    AsignarTocado(false);
}

// Unlike the extra-ball button, this one does not make its press depend on being visible.
BotonVidasReintentarController::BotonVidasReintentarController()
    : BotonSegundaOportunidad("BotonReintentar",
                              {.visibility = TouchButtonForm::Visibility::AtLeastOpaque,
                               .visibleGatesPress = false,
                               .stopAnimation = TouchButtonForm::StopAnimation::BeforeScaling}) {}

void BotonVidasReintentarController::Register() {
    RegisterTouchButton<BotonVidasReintentarController>("BotonVidasReintentarController",
                                                        "TocandoBotonVidasReintentar",
                                                        "BotonVidasReintentarTocado")
        .Method("VidasReintentar", &BotonVidasReintentarController::VidasReintentar);
}

bool BotonVidasReintentarController::Gastado(const DataManager& store) const {
    return store.DevuelveBotonNuevaOportunidadUtilizado();
}

// Reached both by a press and by a rewarded video, through RecompensarVideo. The chance is marked
// as spent before the hole restarts.
void BotonVidasReintentarController::VidasReintentar() {
    DataManager* store = DataManager::Instance();
    if (!store) return;
    store->AsignarBotonNuevaOportunidad(true);
    if (GameControl* level = FindObjectOfType<GameControl>()) level->ReiniciarNivel();
}

}  // namespace game
