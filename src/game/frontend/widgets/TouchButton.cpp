/*
 * Runs the press cycle of an on-screen button, with the form given at construction choosing the
 * variations. Tocando handles touch-down and gives feedback, or acts at once in the Acts form;
 * Tocado handles touch-up, checks what lies under the pointer and calls Accion. Both first check
 * the `bloqueado` and `botonTocado` flags, which Bloquear and the panel-closing sequence also
 * write. Update only watches the graphic's alpha, to learn when a fading button has become
 * visible.
 */
#include "game/frontend/widgets/TouchButton.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ColorTarget.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRaycast.h"
#include "game/frontend/widgets/Panels.h"

namespace game {

namespace {

constexpr float kAlphaBloqueado = 0.35f;

// Returns the first component, in the object's own order, that can be cast to ColorTarget,
// whatever its concrete type; null when there is none or no object.
engine::ColorTarget* FirstColorTarget(const engine::GameObject* object) {
    if (!object) return nullptr;
    for (const auto& c : object->components()) {
        if (auto* target = dynamic_cast<engine::ColorTarget*>(c.get())) return target;
    }
    return nullptr;
}

}  // namespace

TouchButton::TouchButton(std::string nombreObjeto, TouchButtonForm form)
    : nombreObjeto_(std::move(nombreObjeto)), form_(form) {}

void TouchButton::Start() {
    graphic_ = FirstColorTarget(gameObject().child(0));
}

void TouchButton::Update() {
    using V = TouchButtonForm::Visibility;
    // Once `visible` is set the alpha is not looked at again, so a later fade-out does not clear
    // it.
    if (form_.visibility == V::Untracked || visible || !graphic_) return;
    const float alpha = graphic_->GetColor().a;
    if (form_.visibility == V::ExactlyOpaque && alpha == 1.0f) visible = true;
    if (form_.visibility == V::AtLeastOpaque && alpha >= 1.0f) {
        visible = true;
        DetenerAnimacion();
    }
}

void TouchButton::Tocando() {
    using F = TouchButtonForm;
    if (bloqueado || botonTocado) return;
    if (form_.down == F::Down::Nothing) return;
    if (form_.down == F::Down::Acts) {
        // This path leaves `botonTocado` alone; an action that must happen once has to set it
        // itself.
        Accion();
        return;
    }
    if (form_.visibility != F::Visibility::Untracked && form_.visibleGatesPress && !visible) return;
    if (form_.stopAnimation == F::StopAnimation::BeforeScaling) DetenerAnimacion();
    SetPressScale(form_.pressScale);
    if (form_.stopAnimation == F::StopAnimation::AfterScaling) DetenerAnimacion();
    SonarClick();
}

void TouchButton::Tocado() {
    // A button that acts on touch-down has no release of its own.
    if (form_.down == TouchButtonForm::Down::Acts) return;
    if (bloqueado || botonTocado) return;
    // Comes before the hit test, so a cancelled press also returns to full size.
    if (form_.upRestoresScale) SetPressScale(1.0f);
    // A press that slid off, or ended over something in front of the button, is cancelled.
    if (!IsPointerOverUIObject()) return;
    // Set before the action, so an action that re-arms the button is not overwritten afterwards.
    if (form_.setsPressedFlag) botonTocado = true;
    Accion();
}

bool TouchButton::IsPointerOverUIObject() const {
    const auto* input = world().services().Get<engine::Input>();
    if (!input) return false;
    const std::vector<engine::UIHit> hits = engine::RaycastAll(world(), input->pointer().position);
    // Only the first hit counts, and it is matched by name: another object of the same name would
    // pass, while a differently named child lying in front would cancel the press.
    return !hits.empty() && hits.front().object->name() == nombreObjeto_;
}

// The flag alone stops presses; the form's lock style only decides how the lock looks. Missing
// children or images are skipped.
void TouchButton::Bloquear(bool valor) {
    bloqueado = valor;
    switch (form_.lock) {
        case TouchButtonForm::Lock::Plain:
            break;
        case TouchButtonForm::Lock::Dimming:
            if (engine::GameObject* icon = gameObject().child(0)) {
                if (auto* image = icon->GetComponent<engine::Image>())
                    image->SetAlpha(valor ? kAlphaBloqueado : 1.0f);
            }
            break;
        case TouchButtonForm::Lock::Marker:
            if (engine::GameObject* marker = gameObject().child(1)) marker->SetActive(valor);
            break;
    }
}

// Starts the window's leave first and hides the panel only after `espera`, which therefore has to
// cover the length of the leave animation.
engine::Sequence TouchButton::QuitarPanel(double espera, int hijos) {
    engine::GameObject* window = gameObject().parent();
    if (window) {
        if (auto* anim = window->GetComponent<engine::Animator>()) anim->SetBool("Iniciar", false);
    }
    co_await engine::WaitRealtime(espera);
    // Cleared before the hide, which ends this sequence, so the button can be pressed when the
    // panel is shown again.
    botonTocado = false;
    // Looked up again after the wait; hiding the panel switches this button off too, which
    // ends the sequence after this step.
    window = gameObject().parent();
    // The count becomes an inclusive last index: `hijos` 2 switches off children 0 and 1.
    ActivarHijos(window ? window->parent() : nullptr, 0, hijos - 1, false);
}

engine::Sequence TouchButton::QuitarPanelSinAnimacion(int hijos) {
    engine::GameObject* window = gameObject().parent();
    ActivarHijos(window ? window->parent() : nullptr, 0, hijos - 1, false);
    // All the work is done by now; a co_await in the body is what makes this function a coroutine.
    co_await engine::NextFrame();
}

void TouchButton::DetenerAnimacion() {
    if (auto* anim = gameObject().GetComponent<engine::Animator>()) anim->SetEnabled(false);
}

void TouchButton::SonarClick() {
    auto* click = gameObject().GetComponent<engine::AudioSource>();
    if (!click) return;
    switch (form_.sound) {
        // Lets a click that is still sounding run out, where Always calls Play regardless.
        case TouchButtonForm::Sound::IfNotPlaying:
            if (!click->isPlaying()) click->Play();
            break;
        case TouchButtonForm::Sound::Always:
            click->Play();
            break;
        case TouchButtonForm::Sound::None:
            break;
    }
}

void TouchButton::SetPressScale(float scale) {
    // The scale is set outright, not multiplied, so repeated presses do not shrink the button
    // further; z is kept.
    transform().SetLocalScale({scale, scale, transform().localScale().z});
}

}  // namespace game
