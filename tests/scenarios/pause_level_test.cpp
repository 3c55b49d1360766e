// The pause on a real hole, pressed as a player presses it: what stands still, what goes on,
// the three panels, the ways out, and the music across scene loads.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/gfx/Camera.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/frontend/AudioManagerController.h"
#include "game/frontend/widgets/TouchButton.h"
#include "game/level/CheckPause.h"
#include "game/play/Ball.h"
#include "game/play/TouchBall.h"
#include "game/state/DataManager.h"
#include "support/HeadlessGame.h"

namespace {

using engine::Vec2;
using scenario::HeadlessGame;

// Drives a full game without a window through pointer presses and frames, then reads the outcome
// from the world's clock, the audio listener, the CheckPause singleton, the buttons and the ball.
// Tests on the fixture start once the hole has released the ball; the others build their own game
// and wait for the release themselves. Order matters throughout: state is sampled after the pause
// tap, compared after some frames or a real-time wait, and compared again after a resume or a
// scene change. Object ids tell a reloaded hole from the one that was left.
constexpr const char* kPausa = "Level/CanvasPausa";
constexpr const char* kBotonPausa = "Level/CanvasPausa/BotonPausa";
constexpr const char* kResume = "Level/CanvasPausa/BotonPausaResume";
constexpr const char* kRepetir = "Level/CanvasPausa/BotonRepetir";
constexpr const char* kMenu = "Level/CanvasPausa/BotonVolverMenu";
constexpr const char* kPractica = "CanvasPausaPractice";

// Waits of both clocks, started together: what a pause must hold and what it must not.
class Esperas : public engine::Behaviour {
  public:
    const char* TypeName() const override { return "Esperas"; }
    bool escalada = false;
    bool real = false;
    // Both waits last 0.2 s and begin in the same call, so any difference between the two flags
    // comes from the clock they run on and not from when they began.
    void Start() override {
        StartSequence(Escalada());
        StartSequence(Real());
    }

  private:
    engine::Sequence Escalada() {
        co_await engine::WaitScaled(0.2);
        escalada = true;
    }
    engine::Sequence Real() {
        co_await engine::WaitRealtime(0.2);
        real = true;
    }
};

// A fatal assertion in SetUp keeps the test body from running, so the tests here may rely on a
// ball that is released and on the ground.
class PauseOnHole : public ::testing::Test {
  protected:
    void SetUp() override {
        w->Start("Nivel1.1");
        ASSERT_TRUE(w->RunUntil(
            [&] { return !Ball().DevuelvePausado() && Ball().DevuelveGrounded(); }, 5.0))
            << "the hole never let the ball go";
    }

    // The helpers look their object up again at each call rather than keeping a pointer from
    // SetUp. They all go through w, so none may be called once w has been reset.
    game::Ball& Ball() { return w->Only<game::Ball>(); }
    engine::Rigidbody2D& Body() { return *Ball()._rb2d; }
    Vec2 BallAt() { return Ball().transform().position().xy(); }
    game::CheckPause& Holder() { return *game::CheckPause::Instance(); }
    game::TouchButton& Button(const std::string& path) {
        return w->Component<game::TouchButton>(path);
    }
    // Reads the sound's hold, not the pause flag: Holder().juegoPausado is separate state, and the
    // tests check both.
    bool Paused() { return engine::AudioListener::Paused(w->world()); }

    // A real shot: a drag from the middle of the screen away from the flight, released.
    void Shoot(float angleDeg, float length) {
        engine::Camera& cam = *engine::Camera::Main(w->world());
        const Vec2 from = cam.transform().position().xy();
        const float a = angleDeg * engine::kPi / 180.0f;
        // The pull points opposite to the flight. For 55 degrees and length 2 it is about (-1.15,
        // -1.64), which sends the ball up and to the right.
        const Vec2 pull = Vec2{-std::cos(a), -std::sin(a)} * length;
        w->Down(cam.WorldToScreenPoint(from));
        // The drag goes by thirds of the pull, so the input sees movement between the press and
        // the release instead of one jump.
        for (int step = 1; step <= 3; ++step) {
            w->Move(cam.WorldToScreenPoint(from + pull * (static_cast<float>(step) / 3.0f)));
        }
        w->Up(cam.WorldToScreenPoint(from + pull));
    }
    // Shoots and waits until the ball is well up in the air.
    void InFlight() {
        Shoot(55.0f, 2.0f);
        // Being off the ground is not enough: the speed must also pass 2, so that the later
        // comparisons of velocity have a clear motion to work with.
        ASSERT_TRUE(w->RunUntil(
            [&] { return !Ball().DevuelveGrounded() && Body().velocity().Length() > 2.0f; }, 3.0))
            << "the shot never flew";
        w->Frames(3);
    }

    // Held by pointer so that a test which needs several games can destroy this one first.
    std::unique_ptr<HeadlessGame> w = std::make_unique<HeadlessGame>();
};

TEST_F(PauseOnHole, PausingFreezesTheBallInFlightWhileThePanelStillAnimates) {
    InFlight();
    // Created before the tap, so both waits are already due to run when the pause arrives; the
    // scaled one must not finish under it.
    auto& esperas = w->world().CreateObject("Esperas").AddComponent<Esperas>();
    w->Tap(kBotonPausa);
    ASSERT_TRUE(Holder().juegoPausado);
    EXPECT_FLOAT_EQ(w->world().time().timeScale, 0.0f);
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(Button(kBotonPausa).botonTocado);

    // Sampled after the tap, when the pause already holds. From here on nothing may change, which
    // is why the checks below compare exactly and without a tolerance: a single physics step would
    // show.
    const Vec2 at = BallAt();
    const Vec2 velocity = Body().velocity();
    const double gameTime = w->world().time().gameTime;
    const auto steps = w->world().time().fixedStepCount;
    // Child 2 of the pause's parent is the window whose scale animates. One sample a frame gives
    // its whole course, from the first frame to the thirtieth.
    engine::GameObject& ventana = *w->AnyObject(kPausa).child(2);
    std::vector<float> scales;
    for (int i = 0; i < 30; ++i) {
        w->Frame();
        scales.push_back(ventana.transform().localScale().x);
    }
    EXPECT_EQ(BallAt(), at);
    EXPECT_EQ(Body().velocity(), velocity);
    EXPECT_EQ(w->world().time().gameTime, gameTime);
    EXPECT_EQ(w->world().time().fixedStepCount, steps);
    EXPECT_FALSE(esperas.escalada);
    EXPECT_TRUE(esperas.real);
    // The window pops in on real time: it grows, then settles at its size.
    EXPECT_LT(scales.front(), 0.9f);
    EXPECT_FLOAT_EQ(scales.back(), 1.0f);
    EXPECT_FALSE(Ball().DevuelveGrounded());
}

TEST_F(PauseOnHole, WhilePausedTheShotInputTakesNoAim) {
    w->Tap(kBotonPausa);
    ASSERT_TRUE(Holder().juegoPausado);
    const int tiros = Ball().DevuelveTiros();
    // A complete drag with its release comes first, to show that no shot results; the second drag
    // below is left held so that the aim can be inspected.
    Shoot(45.0f, 2.0f);
    // Held: no aim shown while the drag lasts.
    engine::Camera& cam = *engine::Camera::Main(w->world());
    w->Down(cam.WorldToScreenPoint(cam.transform().position().xy()));
    w->Move(cam.WorldToScreenPoint(cam.transform().position().xy() + Vec2{-1.5f, -1.5f}));
    // These checks must stand between the move and the release, because after the release a
    // missing aim would prove nothing.
    EXPECT_FALSE(w->Only<game::TouchBall>().isDragging);
    EXPECT_FALSE(w->AnyObject("Level/Ball/Flecha/TrayectoriaCompleta").activeSelf());
    EXPECT_FALSE(w->AnyObject("Level/IconoToque/Marcador").activeSelf());
    w->Up(cam.WorldToScreenPoint(cam.transform().position().xy() + Vec2{-1.5f, -1.5f}));
    // Leaves time for a delayed shot to appear before the count is compared with the one taken
    // under the pause.
    w->Frames(60);
    EXPECT_FALSE(Ball().DevuelveTiroRealizado());
    EXPECT_EQ(Ball().DevuelveTiros(), tiros);
    // The drags went to the panel's backdrop: the pause button was never pressed again.
    EXPECT_TRUE(Button(kBotonPausa).botonTocado);
    EXPECT_TRUE(Holder().juegoPausado);
}

TEST_F(PauseOnHole, ResumeContinuesTheFlightWhereItStood) {
    InFlight();
    auto& esperas = w->world().CreateObject("Esperas").AddComponent<Esperas>();
    w->Tap(kBotonPausa);
    const Vec2 at = BallAt();
    const Vec2 velocity = Body().velocity();
    // One real second is five times the 0.2 s wait, so the scaled wait would have ended long ago
    // if game time were still running.
    w->Wait(1.0);
    ASSERT_FALSE(esperas.escalada);

    // The resume acts as soon as it is touched.
    w->Press(kResume);
    EXPECT_FALSE(Holder().juegoPausado);
    EXPECT_FLOAT_EQ(w->world().time().timeScale, 1.0f);
    EXPECT_FALSE(Paused());
    // Both bounds are included: children 1 to 5 give five values.
    EXPECT_EQ(w->ChildrenActive(kPausa, 1, 5), std::vector<bool>(5, false));
    EXPECT_FALSE(Button(kBotonPausa).botonTocado);
    EXPECT_FALSE(Button(kResume).botonTocado);
    // Resuming must not move the ball or touch its velocity by itself; the flight goes on in the
    // frames after this.
    EXPECT_EQ(BallAt(), at);
    EXPECT_EQ(Body().velocity(), velocity);
    w->Up(w->Centre(kResume));  // over the resume, which has hidden itself

    w->Frames(6);
    const Vec2 moved = BallAt() - at;
    EXPECT_GT(moved.Length(), 0.05f);
    // Compares the sign of the horizontal part only, since gravity can turn the vertical part
    // during a flight.
    EXPECT_GT(moved.x * velocity.x, 0.0f);  // on along its way, not from a standstill
    // Six frames have already run at normal speed, so together with this 0.2 s the scaled wait has
    // more game time than it needs to end.
    w->Wait(0.2);
    EXPECT_TRUE(esperas.escalada);

    // The pause button works again at once.
    w->Tap(kBotonPausa);
    EXPECT_TRUE(Holder().juegoPausado);
}

TEST_F(PauseOnHole, EachModeShowsAndHidesItsOwnPanel) {
    struct Case {
        const char* name;
        bool desafioDiario;
        bool practica;
        // Entry i stands for child i + 1, so the daily challenge's last false means that child 5
        // stays hidden.
        std::vector<bool> pausa;     // children 1 to 5 of the shared parent while paused
        std::vector<bool> practice;  // children 0 to 6 of the practice panel while paused
        const char* resume;
    };
    const std::vector<bool> none5(5, false), none7(7, false);
    // The practice flag counts only together with the daily-challenge flag: alone it gives the
    // same panel as a plain level.
    const Case cases[] = {
        {"level", false, false, std::vector<bool>(5, true), none7, kResume},
        {"level, practice flag alone", false, true, std::vector<bool>(5, true), none7, kResume},
        {"daily challenge", true, false, {true, true, true, true, false}, none7, kResume},
        {"daily-challenge practice", true, true, none5, std::vector<bool>(7, true),
         "CanvasPausaPractice/BotonPausaResume"},
    };
    w.reset();  // one game at a time: each case starts its own
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessGame v;
        v.Start("Nivel1.1");
        ASSERT_TRUE(v.RunUntil([&] { return !v.Only<game::Ball>().DevuelvePausado(); }, 5.0));
        game::Ball& ball = v.Only<game::Ball>();
        // The flags are set before the tap, because the panel is chosen when the pause opens.
        ball.desafioDiario = c.desafioDiario;
        ball.desafioDiarioPractica = c.practica;
        // A tutorial's hold of the ball is its own business: the pause leaves it alone.
        ball.AsignarPausa(true);

        v.Tap(kBotonPausa);
        EXPECT_TRUE(game::CheckPause::Instance()->juegoPausado);
        EXPECT_EQ(v.ChildrenActive(kPausa, 1, 5), c.pausa);
        EXPECT_EQ(v.ChildrenActive(kPractica, 0, 6), c.practice);
        EXPECT_TRUE(v.AnyObject(kBotonPausa).activeSelf());
        EXPECT_TRUE(ball.DevuelvePausado());

        // The panel comes in on real time, so its resume button needs this wait before it can be
        // tapped.
        v.Wait(0.5);
        v.Tap(c.resume);
        EXPECT_FALSE(game::CheckPause::Instance()->juegoPausado);
        EXPECT_FLOAT_EQ(v.world().time().timeScale, 1.0f);
        EXPECT_EQ(v.ChildrenActive(kPausa, 1, 5), none5);
        EXPECT_EQ(v.ChildrenActive(kPractica, 0, 6), none7);
        EXPECT_TRUE(ball.DevuelvePausado());
    }
}

TEST(PauseWaysOut, RetryAndMenuWhilePausedLetTimeAndSoundGoBeforeTheSceneChanges) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case& c : {Case{kRepetir, "Nivel1.1"}, Case{kMenu, "MenuPrincipal"}}) {
        SCOPED_TRACE(c.button);
        HeadlessGame v;
        v.Start("Nivel1.1");
        ASSERT_TRUE(v.RunUntil([&] { return !v.Only<game::Ball>().DevuelvePausado(); }, 5.0));
        game::DataManager& store = v.Only<game::DataManager>();
        // Each value differs from the one expected after leaving, so a reset that did not happen
        // cannot pass unnoticed: the attempts go from 4 to 1, and the score set to 2 must read -2,
        // not 0.
        store.intentos = 4;
        store.botonBolaExtraUtilizado = true;
        store.botonNuevaOportunidadUtilizado = true;
        store.holesInOne = 1;
        store.AsignarPuntuacion(1, 2);
        // Retry loads a scene of the same name, so the name cannot show that a load took place;
        // the id of this object can.
        const std::uint64_t level = v.AnyObject("Level/GameControl").id();

        v.Tap(kBotonPausa);
        ASSERT_FLOAT_EQ(v.world().time().timeScale, 0.0f);
        ASSERT_TRUE(engine::AudioListener::Paused(v.world()));
        v.Wait(0.5);
        v.Tap(c.button);
        // Still the hole, behind its closing fade, and already running.
        EXPECT_EQ(v.AnyObject("Level/GameControl").id(), level);
        EXPECT_FLOAT_EQ(v.world().time().timeScale, 1.0f);
        EXPECT_FALSE(engine::AudioListener::Paused(v.world()));
        EXPECT_FALSE(game::CheckPause::Instance()->juegoPausado);
        // Time runs again during the fade, and a kinematic body is not moved by gravity or forces
        // meanwhile.
        EXPECT_EQ(v.Only<game::Ball>()._rb2d->type(), engine::BodyType::Kinematic);
        EXPECT_EQ(store.intentos, 1);
        EXPECT_FALSE(store.botonBolaExtraUtilizado);
        EXPECT_FALSE(store.botonNuevaOportunidadUtilizado);
        EXPECT_EQ(store.holesInOne, 0);
        EXPECT_EQ(store.DevuelvePuntuacion(1), -2);

        ASSERT_TRUE(v.RunUntil(
            [&] {
                engine::GameObject* g = v.FindAny("Level/GameControl");
                // Two ways to be done: after a retry the object exists with a new id, and in a
                // scene without one the lookup gives null.
                return v.world().activeSceneName() == c.scene && (!g || g->id() != level);
            },
            3.0));
        EXPECT_FLOAT_EQ(v.world().time().timeScale, 1.0f);
        EXPECT_FALSE(engine::AudioListener::Paused(v.world()));
    }
}

TEST(PauseMusic, TheMusicPlaysOnThroughSceneLoadsWithoutStartingOver) {
    HeadlessGame w;
    w.Start("Nivel1.1");
    w.Wait(1.5);
    game::AudioManagerController* manager = game::AudioManagerController::Instance();
    ASSERT_NE(manager, nullptr);
    auto& music = *manager->gameObject().GetComponent<engine::AudioSource>();
    ASSERT_TRUE(music.isPlaying());
    // The voice identifies this very playback: a music that was stopped and started again could
    // look the same to isPlaying.
    const auto voice = music.voice();
    double at = music.playbackTime();

    struct Step {
        const char* button;
        const char* scene;
    };
    // The steps share one game: the menu is reached from the hole that the retry has just
    // reloaded.
    for (const Step& s : {Step{kRepetir, "Nivel1.1"}, Step{kMenu, "MenuPrincipal"}}) {
        SCOPED_TRACE(s.button);
        const std::uint64_t level = w.AnyObject("Level/GameControl").id();
        w.Tap(kBotonPausa);
        w.Wait(0.5);  // the panel's buttons pop in
        w.Tap(s.button);
        ASSERT_TRUE(w.RunUntil(
            [&] {
                engine::GameObject* g = w.FindAny("Level/GameControl");
                return w.world().activeSceneName() == s.scene && (!g || g->id() != level);
            },
            3.0));
        w.Frames(2);
        EXPECT_EQ(game::AudioManagerController::Instance(), manager);
        EXPECT_EQ(w.world().FindObjectsOfType<game::AudioManagerController>().size(), 1u);
        EXPECT_EQ(music.voice(), voice);
        EXPECT_GT(music.playbackTime(), at);
        // Carried into the next step, so the second load is measured against the position reached
        // after the first.
        at = music.playbackTime();
        // Counted by clip name, which also catches a second copy of the music playing beside the
        // original voice.
        int voices = 0;
        for (const auto& v : w.audio().ActiveVoices())
            voices += v.clip == "music" ? 1 : 0;
        EXPECT_EQ(voices, 1);
    }
}

TEST(PauseMusic, SoundSwitchedOffAtLaunchStartsTheMusicAtVolumeZero) {
    // The preference reads opposite to its name: 1 gives volume zero.
    HeadlessGame w({.preferences = {{"musicaActivada", 1}}});
    w.Start("Nivel1.1");
    w.Frame();
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(w.world()), 0.0f);
    auto& music =
        *game::AudioManagerController::Instance()->gameObject().GetComponent<engine::AudioSource>();
    EXPECT_TRUE(music.isPlaying());
    // The pause holds it like every other sound, and the resume lets it go on.
    w.Wait(1.5);
    w.Tap(kBotonPausa);
    EXPECT_TRUE(engine::AudioListener::Paused(w.world()));
    w.Wait(0.5);
    w.Tap(kResume);
    EXPECT_FALSE(engine::AudioListener::Paused(w.world()));
    // Resuming lifts the hold but must leave the volume at zero, since the two are separate
    // settings of the listener.
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(w.world()), 0.0f);
}

}  // namespace
