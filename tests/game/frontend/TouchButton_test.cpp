// The touch-button pattern and the panel steps on fixture scenes, with buttons made for the
// tests where no button of the game has the form yet.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ColorTarget.h"
#include "engine/ui/Image.h"
#include "game/frontend/widgets/Panels.h"
#include "game/frontend/widgets/TouchButton.h"
#include "support/HeadlessGame.h"

namespace {

using engine::Vec2;
using game::TouchButton;
using game::TouchButtonForm;
using scenario::HeadlessGame;
using Action = engine::InputScript::Action;

// A button of the tests that counts its actions; Traits gives its names and form.
template <typename Traits>
class Prueba : public TouchButton {
  public:
    // The traits' object name goes to the base class, whose hit test compares it with the name of
    // the object under the pointer.
    Prueba() : TouchButton(Traits::kObjeto, Traits::kForm) {}
    // Must be the name given to `RegisterTouchButton` below; both come from `kTipo`, so they can't
    // drift apart.
    const char* TypeName() const override { return Traits::kTipo; }
    static void Register() {
        const std::string objeto = Traits::kObjeto;
        // The handler names are built from the object's name: "BotonPrueba" gives
        // "TocandoBotonPrueba" for the press and "BotonPruebaTocado" for the release.
        game::RegisterTouchButton<Prueba>(Traits::kTipo, "Tocando" + objeto, objeto + "Tocado");
    }
    using TouchButton::AsignarTocado;
    using TouchButton::Bloquear;

    // Goes up by one per action, so a test can tell a single action from a repeated one.
    int acciones = 0;

  protected:
    void Accion() override { ++acciones; }
};

using F = TouchButtonForm;

// The form with its defaults, the base from which the other traits depart.
struct Estandar {
    static constexpr const char* kTipo = "PruebaBotonEstandar";
    static constexpr const char* kObjeto = "BotonPrueba";
    static constexpr F kForm{};
};
// Press feedback waits until the graphic's alpha is exactly 1. A release acts even before that.
struct Fundido {
    static constexpr const char* kTipo = "PruebaBotonFundido";
    static constexpr const char* kObjeto = "BotonFundido";
    static constexpr F kForm{.visibility = F::Visibility::ExactlyOpaque,
                             .stopAnimation = F::StopAnimation::AfterScaling};
};
// Its gate opens at full alpha or above, and opening it also switches off the button's animator,
// which would otherwise keep driving the scale.
struct Vidas {
    static constexpr const char* kTipo = "PruebaBotonVidas";
    static constexpr const char* kObjeto = "BotonVidas";
    static constexpr F kForm{.visibility = F::Visibility::AtLeastOpaque,
                             .stopAnimation = F::StopAnimation::BeforeScaling};
};
// Locking lowers the alpha of the button's image and unlocking sets it back to 1.
struct Atenuado {
    static constexpr const char* kTipo = "PruebaBotonAtenuado";
    static constexpr const char* kObjeto = "BotonAtenuado";
    static constexpr F kForm{.lock = F::Lock::Dimming};
};
// Locking shows the child "Marcador" and unlocking hides it. With `setsPressedFlag` off, a
// completed press doesn't use the button up.
struct Marcador {
    static constexpr const char* kTipo = "PruebaBotonMarcador";
    static constexpr const char* kObjeto = "BotonMarcador";
    static constexpr F kForm{.setsPressedFlag = false, .lock = F::Lock::Marker};
};
struct Escala095 {
    static constexpr const char* kTipo = "PruebaBotonEscala095";
    static constexpr const char* kObjeto = "BotonEscala095";
    static constexpr F kForm{.pressScale = 0.95f, .setsPressedFlag = false};
};
// The click starts over on a press even while it is still sounding; the default sound leaves a
// playing click alone.
struct SonidoSiempre {
    static constexpr const char* kTipo = "PruebaBotonSonidoSiempre";
    static constexpr const char* kObjeto = "BotonSonidoSiempre";
    static constexpr F kForm{.sound = F::Sound::Always, .setsPressedFlag = false};
};

// The close button of a panel with an animated window: the common leave.
class PruebaCerrarPanel : public TouchButton {
  public:
    PruebaCerrarPanel() : TouchButton("BotonCerrarPrueba", {}) {}
    const char* TypeName() const override { return "PruebaCerrarPanel"; }
    static void Register() {
        game::RegisterTouchButton<PruebaCerrarPanel>(
            "PruebaCerrarPanel", "TocandoBotonCerrarPrueba", "BotonCerrarPruebaTocado");
    }

  protected:
    // The leave runs as a sequence over several frames: the window's children stay active while it
    // animates out, then they are hidden and `botonTocado` is cleared.
    void Accion() override { StartSequence(QuitarPanel()); }
};

// Called from the fixtures' constructors, so the types are known before a scene that holds them is
// started. It runs again for each test, so registering a type twice has to be harmless.
void RegisterTestButtons() {
    Prueba<Estandar>::Register();
    Prueba<Fundido>::Register();
    Prueba<Vidas>::Register();
    Prueba<Atenuado>::Register();
    Prueba<Marcador>::Register();
    Prueba<Escala095>::Register();
    Prueba<SonidoSiempre>::Register();
    PruebaCerrarPanel::Register();
}

constexpr Vec2 kNowhere{6, 950};  // a corner with no UI in the fixtures

// Leaves z out because press feedback must not touch it; the first pattern test checks z by
// itself.
Vec2 ScaleXY(engine::GameObject& o) {
    return o.transform().localScale().xy();
}

class Pattern : public ::testing::Test {
  protected:
    Pattern() { RegisterTestButtons(); }

    // Some tests call this again halfway to get an untouched scene. References taken from the
    // previous game are dead after that.
    void SetUp() override {
        // Without this reset the assignment below would build the new game first and destroy the
        // old one afterwards, so two would be alive at once.
        w.reset();  // one game at a time
        w = std::make_unique<HeadlessGame>();
        w->Start("ButtonsPattern");
        w->Frame();
    }

    // These accessors look the object up at each call, so they stay right after a test has called
    // `SetUp` again.
    engine::GameObject& Boton() { return w->AnyObject("Canvas/BotonPrueba"); }
    Prueba<Estandar>& Estado() { return w->Component<Prueba<Estandar>>("Canvas/BotonPrueba"); }
    engine::AudioSource& Click() { return w->Component<engine::AudioSource>("Canvas/BotonPrueba"); }

    std::unique_ptr<HeadlessGame> w;
};

TEST_F(Pattern, ReleaseOverTheButtonActsOnceAfterPressFeedback) {
    engine::Transform& t = Boton().transform();
    // A depth other than 1 or 0.9 shows up a press or release that writes the whole scale instead
    // of x and y alone.
    t.SetLocalScale({t.localScale().x, t.localScale().y, 0.7f});
    w->Press("Canvas/BotonPrueba");
    EXPECT_EQ(ScaleXY(Boton()), (Vec2{0.9f, 0.9f}));
    EXPECT_FLOAT_EQ(Boton().transform().localScale().z, 0.7f);
    EXPECT_TRUE(Click().isPlaying());
    // The press gives feedback only; the action waits for the release.
    EXPECT_EQ(Estado().acciones, 0);

    w->Release("Canvas/BotonPrueba");
    EXPECT_EQ(ScaleXY(Boton()), (Vec2{1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(Boton().transform().localScale().z, 0.7f);
    EXPECT_EQ(Estado().acciones, 1);
    EXPECT_TRUE(Estado().botonTocado);
}

TEST_F(Pattern, PressThatSlidesOffRestoresTheScaleAndDoesNothing) {
    struct Case {
        const char* name;
        std::vector<std::string> path;  // where the pointer goes after the press; "" nowhere
        int acciones;
    };
    const Case cases[] = {
        {"ends over nothing", {""}, 0},
        {"ends over another button", {"Canvas/BotonAtenuado"}, 0},
        {"slides off and back", {"", "Canvas/BotonPrueba"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh game per case: the action of one case would leave the button used up for the
        // next.
        SetUp();
        w->Press("Canvas/BotonPrueba");
        Vec2 at{};
        for (const std::string& p : c.path) {
            // In "slides off and back" the pointer goes to the empty corner, returns to the
            // button's centre and is released there, which acts once. What counts is where the
            // release happens, not the way there.
            at = p.empty() ? kNowhere : w->Centre(p);
            w->Move(at);
        }
        w->Up(at);
        EXPECT_EQ(ScaleXY(Boton()), (Vec2{1.0f, 1.0f}));
        EXPECT_EQ(Estado().acciones, c.acciones);
        // The flag follows the action: a cancelled press leaves it false, so the button can still
        // be used.
        EXPECT_EQ(Estado().botonTocado, c.acciones == 1);
        // The other button never got a press of its own.
        EXPECT_EQ(w->Component<Prueba<Atenuado>>("Canvas/BotonAtenuado").acciones, 0);
    }
}

TEST_F(Pattern, SecondTapOnAOneShotButtonIsIgnoredEntirely) {
    w->Tap("Canvas/BotonPrueba");
    ASSERT_EQ(Estado().acciones, 1);
    w->Frames(10);  // the click has ended
    ASSERT_FALSE(Click().isPlaying());
    // The voice is kept to show that the second press starts no new playback, which is stronger
    // than finding the source silent.
    const auto voice = Click().voice();

    w->Press("Canvas/BotonPrueba");
    // `botonTocado` is still set from the first tap, so the press is dropped before the scale or
    // the sound changes.
    EXPECT_EQ(ScaleXY(Boton()), (Vec2{1.0f, 1.0f}));
    EXPECT_FALSE(Click().isPlaying());
    EXPECT_EQ(Click().voice(), voice);
    w->Release("Canvas/BotonPrueba");
    EXPECT_EQ(Estado().acciones, 1);
}

TEST_F(Pattern, ALockedButtonGivesNoFeedbackAndNeverActsUntilUnlocked) {
    Estado().Bloquear(true);
    w->Press("Canvas/BotonPrueba");
    EXPECT_EQ(ScaleXY(Boton()), (Vec2{1.0f, 1.0f}));
    EXPECT_FALSE(Click().isPlaying());
    // Even a scale left by an earlier press stays: the locked release touches nothing.
    Boton().transform().SetLocalScale({0.9f, 0.9f, 1.0f});
    w->Release("Canvas/BotonPrueba");
    EXPECT_EQ(ScaleXY(Boton()), (Vec2{0.9f, 0.9f}));
    EXPECT_EQ(Estado().acciones, 0);
    EXPECT_FALSE(Estado().botonTocado);

    // The locked press left `botonTocado` false, so lifting the lock is enough to make the next
    // tap act.
    Estado().Bloquear(false);
    w->Tap("Canvas/BotonPrueba");
    EXPECT_EQ(Estado().acciones, 1);
}

TEST_F(Pattern, LockFormsDimOrMarkTheButton) {
    auto& atenuado = w->Component<Prueba<Atenuado>>("Canvas/BotonAtenuado");
    auto& icono = w->Component<engine::Image>("Canvas/BotonAtenuado/Imagen");
    atenuado.Bloquear(true);
    EXPECT_TRUE(atenuado.bloqueado);
    // The three unequal colour channels must come through unchanged; just the alpha moves, from 1
    // to 0.35 and back.
    EXPECT_EQ(icono.color, (engine::Color{0.8f, 0.6f, 0.4f, 0.35f}));
    atenuado.Bloquear(false);
    EXPECT_EQ(icono.color, (engine::Color{0.8f, 0.6f, 0.4f, 1.0f}));

    auto& marcador = w->Component<Prueba<Marcador>>("Canvas/BotonMarcador");
    engine::GameObject& marca = w->AnyObject("Canvas/BotonMarcador/Marcador");
    marcador.Bloquear(true);
    EXPECT_TRUE(marcador.bloqueado);
    EXPECT_TRUE(marca.activeSelf());
    marcador.Bloquear(false);
    EXPECT_FALSE(marca.activeSelf());

    // The plain form changes nothing but the flag.
    auto& icono0 = w->Component<engine::Image>("Canvas/BotonPrueba/Imagen");
    const engine::Color antes = icono0.color;
    Estado().Bloquear(true);
    EXPECT_EQ(icono0.color, antes);
    // Still the one child, its image: the plain lock adds no marker.
    EXPECT_EQ(Boton().childCount(), 1u);
}

TEST_F(Pattern, AFadeInButtonTouchedBeforeItIsOpaqueGivesNoFeedbackYetActs) {
    auto& fundido = w->Component<Prueba<Fundido>>("Canvas/BotonFundido");
    engine::GameObject& boton = w->AnyObject("Canvas/BotonFundido");
    // The test means something only while the fade-in is still running, so it stops here if the
    // graphic is already opaque.
    ASSERT_LT(fundido.graphic()->GetColor().a, 1.0f);
    w->Press("Canvas/BotonFundido");
    EXPECT_FALSE(fundido.visible);
    EXPECT_EQ(ScaleXY(boton), (Vec2{1.0f, 1.0f}));
    EXPECT_FALSE(w->Component<engine::AudioSource>("Canvas/BotonFundido").isPlaying());
    w->Release("Canvas/BotonFundido");
    // The gate holds back the feedback, not the action.
    EXPECT_EQ(fundido.acciones, 1);
}

TEST_F(Pattern, TheGateOpensOnceOpaqueAndStaysOpen) {
    auto& fundido = w->Component<Prueba<Fundido>>("Canvas/BotonFundido");
    w->Wait(0.6);  // the fade-in of 0.45 s ends at alpha exactly 1
    ASSERT_EQ(fundido.graphic()->GetColor().a, 1.0f);
    EXPECT_TRUE(fundido.visible);
    // The gate is a latch: once it has opened, a lower alpha doesn't close it, and the press below
    // still scales the button.
    w->Component<engine::Image>("Canvas/BotonFundido/Imagen").SetAlpha(0.5f);
    w->Frame();
    EXPECT_TRUE(fundido.visible);
    w->Press("Canvas/BotonFundido");
    EXPECT_EQ(ScaleXY(w->AnyObject("Canvas/BotonFundido")), (Vec2{0.9f, 0.9f}));
}

TEST_F(Pattern, AtLeastOpaqueGateSwitchesTheButtonsAnimationOffWhenItOpens) {
    auto& vidas = w->Component<Prueba<Vidas>>("Canvas/BotonVidas");
    auto& pulso = w->Component<engine::Animator>("Canvas/BotonVidas");
    // Five frames are about 0.08 s, too early for the gate, so the animator must still be running.
    w->Frames(5);
    EXPECT_FALSE(vidas.visible);
    EXPECT_TRUE(pulso.enabled());
    w->Wait(0.6);
    EXPECT_TRUE(vidas.visible);
    EXPECT_FALSE(pulso.enabled());
    // The pulse no longer drives the scale, so the press feedback shows.
    w->Press("Canvas/BotonVidas");
    // An animator that was still on would have overwritten the pressed scale during these frames.
    w->Frames(3);
    EXPECT_EQ(ScaleXY(w->AnyObject("Canvas/BotonVidas")), (Vec2{0.9f, 0.9f}));
}

TEST_F(Pattern, AButtonCoveredByAPanelsBackdropNeverActs) {
    // Covered before the touch: the backdrop takes the press.
    ASSERT_TRUE(game::MostrarPanel(w->world(), "CanvasBloqueo"));
    w->Frame();
    w->Tap("Canvas/BotonPrueba");
    EXPECT_EQ(ScaleXY(Boton()), (Vec2{1.0f, 1.0f}));
    EXPECT_EQ(Estado().acciones, 0);

    // Covered between press and release: the release over the backdrop cancels.
    SetUp();
    w->Press("Canvas/BotonPrueba");
    ASSERT_EQ(ScaleXY(Boton()), (Vec2{0.9f, 0.9f}));
    // The panel appears after the press has already shrunk the button, so the release has to undo
    // the scale even though it doesn't act.
    game::MostrarPanel(w->world(), "CanvasBloqueo");
    w->Release("Canvas/BotonPrueba");
    EXPECT_EQ(ScaleXY(Boton()), (Vec2{1.0f, 1.0f}));
    EXPECT_EQ(Estado().acciones, 0);
    EXPECT_FALSE(Estado().botonTocado);
    // The pointer is still at the button's centre, but the backdrop now lies on top, and the hit
    // test looks at what is on top.
    EXPECT_FALSE(Estado().IsPointerOverUIObject());
}

TEST_F(Pattern, TheHitTestComparesTheExactObjectName) {
    // "botonPrueba" carries the same class, whose button is named "BotonPrueba".
    auto& otro = w->Component<Prueba<Estandar>>("Canvas/botonPrueba");
    // The touch does land on this object, but its name differs from the class's name in the case
    // of one letter, so the release is treated as one over something else.
    w->Tap("Canvas/botonPrueba");
    EXPECT_EQ(otro.acciones, 0);
    EXPECT_FALSE(otro.botonTocado);

    // No press is needed for the hit test: it goes by where the pointer is now.
    w->Move(w->Centre("Canvas/BotonPrueba"));
    EXPECT_TRUE(Estado().IsPointerOverUIObject());
    w->Move(kNowhere);
    EXPECT_FALSE(Estado().IsPointerOverUIObject());
}

TEST_F(Pattern, PanelEntersAndLeavesOnRealTimeWhileTheGameIsPaused) {
    // A canvas that isn't in the scene is reported by the return value.
    EXPECT_FALSE(game::MostrarPanel(w->world(), "CanvasQueNoEsta"));

    // With game time stopped, the window's animation and the wait before hiding can only advance
    // on real time.
    w->world().time().timeScale = 0.0f;
    ASSERT_TRUE(game::MostrarPanel(w->world(), "CanvasBloqueo"));
    auto& ventana = w->Component<engine::Animator>("CanvasBloqueo/Ventana");
    EXPECT_EQ(w->ChildrenActive("CanvasBloqueo", 0, 1), (std::vector<bool>{true, true}));
    EXPECT_TRUE(ventana.GetBool("Iniciar"));
    w->Wait(0.3);
    EXPECT_TRUE(ventana.IsInState("Entra"));
    EXPECT_FLOAT_EQ(w->AnyObject("CanvasBloqueo/Ventana").transform().localScale().x, 1.0f);

    auto& cerrar = w->Component<PruebaCerrarPanel>("CanvasBloqueo/Ventana/BotonCerrarPrueba");
    w->Tap("CanvasBloqueo/Ventana/BotonCerrarPrueba");
    EXPECT_FALSE(ventana.GetBool("Iniciar"));
    EXPECT_TRUE(cerrar.botonTocado);
    // At 60 frames a second 0.3 s is 18 frames: after 17 both children are still active with the
    // window partly shrunk, and the next frame hides them.
    w->Frames(17);  // 0.3 s after the release less one frame: still leaving
    EXPECT_EQ(w->ChildrenActive("CanvasBloqueo", 0, 1), (std::vector<bool>{true, true}));
    EXPECT_LT(w->AnyObject("CanvasBloqueo/Ventana").transform().localScale().x, 1.0f);
    w->Frame();
    EXPECT_EQ(w->ChildrenActive("CanvasBloqueo", 0, 1), (std::vector<bool>{false, false}));
    // The flag must be cleared along with the panel, or the close button would ignore the tap when
    // the panel is shown again.
    EXPECT_FALSE(cerrar.botonTocado);

    // Shown again, it enters afresh and its close button works again.
    ASSERT_TRUE(game::MostrarPanel(w->world(), "CanvasBloqueo"));
    w->Wait(0.3);
    w->Tap("CanvasBloqueo/Ventana/BotonCerrarPrueba");
    w->Wait(0.3);
    EXPECT_EQ(w->ChildrenActive("CanvasBloqueo", 0, 1), (std::vector<bool>{false, false}));
}

// One row per button class: how its press departs from the standard one.
struct Row {
    const char* name;
    const char* path;
    bool visibleGate;       // no press feedback before child 0 is opaque
    float pressScale;       // 1: no press feedback at all
    F::Sound sound;         // what the touch-down does with the click
    // Checked after the opaque press, since gated buttons don't respond to the earlier one.
    bool stopsAnimation;    // the touch-down switches the button's animator off
    bool pressedAfterward;  // `botonTocado` right after a completed press
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// A scale of 1 stands for no visible feedback, as in "Renaudar", while "NoGracias" scales without
// a sound. Some buttons share the object name "BotonVolverMenu", so the canvas in the path tells
// them apart.
const Row kRows[] = {
    {"Pausa", "Canvas/C1/BotonPausa", false, 0.9f, F::Sound::IfNotPlaying, false, true},
    {"PausaResume", "Canvas/C2/BotonPausaResume", false, 1.0f, F::Sound::None, false, false},
    {"Siguiente", "Canvas/C3/BotonSiguiente", true, 0.9f, F::Sound::IfNotPlaying, true, true},
    {"Repetir", "Canvas/C4/BotonRepetir", true, 0.9f, F::Sound::IfNotPlaying, true, true},
    {"Renaudar", "Canvas/C5/BotonRenaudar", false, 1.0f, F::Sound::None, false, true},
    {"NoGracias", "Canvas/C6/BotonNoGracias", false, 0.9f, F::Sound::None, true, true},
    {"Menu", "Canvas/C7/BotonVolverMenu", true, 0.9f, F::Sound::IfNotPlaying, true, true},
    {"Menu2", "Canvas/C8/BotonVolverMenu", true, 0.9f, F::Sound::IfNotPlaying, true, true},
    {"MenuFinal", "Canvas/C9/BotonVolverMenu", true, 0.9f, F::Sound::IfNotPlaying, false, true},
    {"Stats", "Canvas/C10/BotonStats", false, 0.9f, F::Sound::IfNotPlaying, false, false},
    {"CerrarStats", "Canvas/C11/Ventana/BotonCerrarStats", false, 0.9f, F::Sound::IfNotPlaying,
     false, false},
    {"Escala095", "Canvas/C12/BotonEscala095", false, 0.95f, F::Sound::IfNotPlaying, false, false},
    {"SonidoSiempre", "Canvas/C13/BotonSonidoSiempre", false, 0.9f, F::Sound::Always, false, false},
};

class Deviations : public ::testing::TestWithParam<Row> {
  protected:
    Deviations() { RegisterTestButtons(); }
};

TEST_P(Deviations, PressFeedbackFlagsAndSecondPress) {
    const Row& row = GetParam();
    HeadlessGame w;
    w.Start("ButtonsTable");
    engine::GameObject& boton = w.AnyObject(row.path);
    // Fetched through the base class, so one test body serves every button class in the table.
    auto& estado = *boton.GetComponent<TouchButton>();
    // Kept as a pointer because a button may have no click source; `clickVoice` then reports
    // `kNoVoice`.
    auto* click = boton.GetComponent<engine::AudioSource>();
    auto& animacion = *boton.GetComponent<engine::Animator>();
    engine::ColorTarget* graphic = nullptr;
    // Takes the first component of child 0 that can be coloured, whatever its concrete type.
    for (const auto& c : boton.child(0)->components()) {
        if (!graphic) graphic = dynamic_cast<engine::ColorTarget*>(c.get());
    }
    ASSERT_NE(graphic, nullptr);
    // For rows with a scale of 1 this equals `rest`, so the same comparisons hold for buttons
    // without feedback.
    const Vec2 pressed{row.pressScale, row.pressScale};
    const Vec2 rest{1.0f, 1.0f};
    auto clickVoice = [&] { return click ? click->voice() : engine::kNoVoice; };

    // Before child 0 is opaque (from the first frame on), then a release somewhere else: a
    // cancel in every case.
    graphic->SetColor(graphic->GetColor().WithAlpha(0.5f));
    w.Frame();
    // The button must have found the same graphic by itself, or changing the alpha here would not
    // reach its gate.
    ASSERT_EQ(estado.graphic(), graphic);
    w.Press(row.path);
    // At alpha 0.5 "Siguiente" is gated and stays at 1, while "Pausa" has no gate and goes to 0.9.
    EXPECT_EQ(ScaleXY(boton), row.visibleGate ? rest : pressed);
    EXPECT_EQ(clickVoice() != engine::kNoVoice, !row.visibleGate && row.sound != F::Sound::None);
    // The move and the release fall in one frame, so the release must be judged at the new
    // position, not where the pointer was a frame before.
    w.InOneFrame({{Action::Move, kNowhere}, {Action::Up, kNowhere}});
    EXPECT_EQ(ScaleXY(boton), rest);
    EXPECT_FALSE(estado.botonTocado);

    // Opaque: the full press.
    graphic->SetColor(graphic->GetColor().WithAlpha(1.0f));
    w.Frames(10);  // any click has ended
    // Taken after the earlier click has ended: a sound still playing would keep an `IfNotPlaying`
    // button from starting a new voice.
    const auto before = clickVoice();
    w.Press(row.path);
    EXPECT_EQ(ScaleXY(boton), pressed);
    EXPECT_EQ(clickVoice() != before, row.sound != F::Sound::None);
    EXPECT_EQ(animacion.enabled(), !row.stopsAnimation);
    w.Release(row.path);
    EXPECT_EQ(ScaleXY(boton), rest);
    EXPECT_EQ(estado.botonTocado, row.pressedAfterward);

    // A second press while the click still sounds: feedback only when re-armed, and the click
    // starts over only where it always does.
    for (engine::GameObject* o = &boton; o; o = o->parent())
        o->SetActive(true);  // a close button hides itself with its panel
    const auto first = clickVoice();
    // Read before the press, because the press itself may start the click and change the answer.
    const bool stillSounding = click && click->isPlaying();
    w.Press(row.path);
    // A button whose flag is still set ignores the press and stays at 1; "Stats" is re-armed and
    // goes to 0.9 again.
    EXPECT_EQ(ScaleXY(boton), row.pressedAfterward ? rest : pressed);
    const bool restarts =
        row.sound == F::Sound::Always || (row.sound == F::Sound::IfNotPlaying && !stillSounding);
    // A new voice needs both a button that reacts and a sound that may start. With the click still
    // sounding, "SonidoSiempre" gets a new voice and "Stats" keeps its old one.
    EXPECT_EQ(clickVoice() != first, !row.pressedAfterward && restarts);
}

// The row's name ends the test's name, so a new row needs a unique one without spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(ButtonClasses, Deviations, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
