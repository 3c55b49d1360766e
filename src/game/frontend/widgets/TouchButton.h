#pragma once

#include <string>

#include "engine/content/Registry.h"
#include "engine/core/Behaviour.h"

namespace engine {
class ColorTarget;
}

namespace game {

// How one on-screen button departs from the standard press. The defaults are the standard
// form; a button class states only what it changes.
struct TouchButtonForm {
    // When `visible` follows the alpha of the child-0 graphic.
    enum class Visibility {
        Untracked,
        ExactlyOpaque,  // alpha == 1
        AtLeastOpaque,  // alpha >= 1, and the button's animation goes off at that moment
    };
    enum class StopAnimation { No, AfterScaling, BeforeScaling };
    enum class Sound {
        IfNotPlaying,  // a click still sounding is not restarted
        Always,        // restarted from its beginning on every press
        None,
    };
    // The touch-down handler.
    enum class Down {
        Feedback,  // press feedback only; the touch-up acts
        Nothing,
        Acts,  // acts at once after the flag check: no scaling, sound or hit test
    };
    enum class Lock {
        Plain,
        Dimming,  // the child-0 image at alpha 0.35 while locked
        Marker,   // child 1 shown while locked
    };

    float pressScale = 0.9f;
    Visibility visibility = Visibility::Untracked;
    bool visibleGatesPress = true;  // with a tracked `visible`, no press feedback before it
    StopAnimation stopAnimation = StopAnimation::No;
    Sound sound = Sound::IfNotPlaying;
    Down down = Down::Feedback;
    bool upRestoresScale = true;
    bool setsPressedFlag = true;
    Lock lock = Lock::Plain;
};

// The pattern every on-screen button follows: press feedback on touch-down, and on touch-up
// the action only when the pointer is still over this very button (the front-most UI element
// under it carries the button's object name). Two guards: `bloqueado` (locked by its owner)
// and `botonTocado` (already acted; one-shot buttons stay so until their scene goes).
//
// A button class passes its object name and form to the constructor, implements Accion,
// and registers the two handlers under its own names with RegisterTouchButton. The lock and
// re-arm operations are protected here; the classes that offer them make them public.
class TouchButton : public engine::Behaviour {
  public:
    bool bloqueado = false;
    bool botonTocado = false;
    // Only tracked on buttons that fade in; once true it stays true.
    bool visible = false;

    // The standard handlers, bound to the pointer events of the button's object.
    void Tocando();
    void Tocado();
    // Whether the front-most UI element under the pointer belongs to an object named like
    // this button (exactly, case-sensitive).
    bool IsPointerOverUIObject() const;

    const std::string& nombreObjeto() const { return nombreObjeto_; }
    const TouchButtonForm& form() const { return form_; }
    // The graphic of child 0 as taken on the first frame; null before or without one.
    engine::ColorTarget* graphic() const { return graphic_; }

    void Start() override;
    void Update() override;

  protected:
    TouchButton(std::string nombreObjeto, TouchButtonForm form);

    // What a completed press does.
    virtual void Accion() = 0;

    void Bloquear(bool valor);
    void AsignarTocado(bool valor) { botonTocado = valor; }

    // The leave of the panel this close button sits in: the panel is the button's
    // grandparent and its window the button's parent. The window's "Iniciar" goes off; after
    // `espera` real seconds the button is re-armed and the panel's first `hijos` children
    // are hidden.
    engine::Sequence QuitarPanel(double espera = 0.3, int hijos = 2);
    // The same for a panel without animation: hidden at once.
    engine::Sequence QuitarPanelSinAnimacion(int hijos = 2);

    // Switches the button's own animation off.
    void DetenerAnimacion();

  private:
    void SonarClick();
    void SetPressScale(float scale);

    std::string nombreObjeto_;
    TouchButtonForm form_;
    engine::ColorTarget* graphic_ = nullptr;
};

// Registers a button class with the fields of the pattern and its handlers under the names
// content binds; an empty name leaves that handler out. Returns the builder for more.
template <typename T>
engine::TypeBuilder<T> RegisterTouchButton(const std::string& typeName,
                                           const std::string& touchDown,
                                           const std::string& touchUp) {
    auto builder = engine::Registry::Instance().Type<T>(typeName);
    builder.template Field<bool>("bloqueado", &TouchButton::bloqueado)
        .template Field<bool>("botonTocado", &TouchButton::botonTocado);
    if (T{}.form().visibility != TouchButtonForm::Visibility::Untracked)
        builder.template Field<bool>("visible", &TouchButton::visible);
    if (!touchDown.empty()) builder.Method(touchDown, &TouchButton::Tocando);
    if (!touchUp.empty()) builder.Method(touchUp, &TouchButton::Tocado);
    return builder;
}

}  // namespace game
