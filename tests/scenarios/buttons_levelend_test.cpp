// The buttons of the level-end and game-over panels on a fixture level: where each one goes,
// what of the run it resets, and that they leave time and sound alone outside a pause.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Methods.h"
#include "game/frontend/widgets/TouchButton.h"
#include "game/level/CheckPause.h"
#include "game/level/GameControl.h"
#include "game/state/DataManager.h"
#include "support/HeadlessGame.h"

namespace {

using game::DataManager;
using scenario::HeadlessGame;

// A run under way: attempts, both second chances used, a hole in one and two holes played.
void PlayedRun(DataManager& store) {
    store.intentos = 3;
    store.botonBolaExtraUtilizado = true;
    store.botonNuevaOportunidadUtilizado = true;
    store.holesInOne = 2;
    // Neither -1 nor 3 equals the -2 that a reset run reads back, so a score left untouched cannot
    // pass for a cleared one.
    store.AsignarPuntuacion(1, -1);
    store.AsignarPuntuacion(2, 3);
}

// Each value expected here differs from what PlayedRun sets: attempts go from 3 to 1, not to 0,
// and both holes read -2 again. A field that the button skipped therefore fails its own line.
void ExpectRunReset(const DataManager& store) {
    EXPECT_EQ(store.intentos, 1);
    EXPECT_FALSE(store.botonBolaExtraUtilizado);
    EXPECT_FALSE(store.botonNuevaOportunidadUtilizado);
    EXPECT_EQ(store.holesInOne, 0);
    EXPECT_EQ(store.DevuelvePuntuacion(1), -2);
    EXPECT_EQ(store.DevuelvePuntuacion(2), -2);
}

// Everything but the attempts as PlayedRun left it.
void ExpectRunKeptButAttempts(const DataManager& store) {
    // Attempts are left to the caller because they differ: 1 after BotonSiguiente, still 3 after
    // the buttons that keep the run.
    EXPECT_TRUE(store.botonBolaExtraUtilizado);
    EXPECT_TRUE(store.botonNuevaOportunidadUtilizado);
    EXPECT_EQ(store.holesInOne, 2);
    EXPECT_EQ(store.DevuelvePuntuacion(1), -1);
    EXPECT_EQ(store.DevuelvePuntuacion(2), 3);
}

// One level-end fixture per test: the single instances of a world allow no second one.
class LevelEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        w.Start("ButtonsLevelEnd");
        w.Frame();
        PlayedRun(store());
        level = w.AnyObject("Nivel/GameControl").id();
    }
    DataManager& store() { return w.Only<DataManager>(); }
    // Whether the level scene was replaced (also by a fresh copy of itself).
    bool Left() {
        engine::GameObject* g = w.FindAny("Nivel/GameControl");
        return !g || g->id() != level;
    }

    HeadlessGame w;
    std::uint64_t level = 0;
};

TEST(LevelEndButtons, NextAdvancesOrLetsTheRatePromptTakeOver) {
    struct Case {
        const char* name;
        int world;
        bool rated;
        bool ratePanel;
        bool prompt;
    };
    const Case cases[] = {
        {"world 0 never asks", 0, false, true, false},
        {"a player who rated is never asked again", 1, true, true, false},
        {"without the rate panel the level goes on", 1, false, false, false},
        {"a finished world asks once", 1, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessGame v;
        v.Start("ButtonsLevelEnd");
        v.Frame();
        DataManager& store = v.Only<DataManager>();
        PlayedRun(store);
        v.Only<game::GameControl>().world = c.world;
        store.rateMostrado = c.rated;
        if (!c.ratePanel) v.AnyObject("CanvasRate").SetActive(false);

        v.Tap("CanvasBotones/BotonSiguiente");
        v.Frames(2);
        EXPECT_EQ(store.intentos, 1);
        if (c.prompt) {
            EXPECT_EQ(v.world().activeSceneName(), "ButtonsLevelEnd");
            EXPECT_EQ(v.ChildrenActive("CanvasRate", 0, 2), (std::vector<bool>{true, true, true}));
            EXPECT_TRUE(v.Component<engine::Animator>("CanvasRate/Ventana").GetBool("Iniciar"));
            EXPECT_TRUE(v.Component<game::TouchButton>("CanvasBotones/BotonSiguiente").botonTocado);
            ExpectRunKeptButAttempts(store);
        } else {
            EXPECT_EQ(v.world().activeSceneName(), "ButtonsTargetNext");
            ExpectRunReset(store);
        }
    }
}

TEST(LevelEndButtons, EachButtonGoesWhereItShouldAndResetsTheRunOnlyWhenItShould) {
    enum class Run { Kept, Reset, ResetButAttempts };
    struct Case {
        const char* button;
        const char* scene;
        Run run;
    };
    const Case cases[] = {
        {"CanvasBotones/BotonRepetir", "ButtonsTargetFirst", Run::Reset},
        {"CanvasBotones/BotonRenaudar", "ButtonsLevelEnd", Run::Kept},
        // "TRY AGAIN FROM HOLE 1" is a new run: the second chances come back.
        {"CanvasBotones/BotonNoGracias", "ButtonsTargetFirst", Run::ResetButAttempts},
        {"CanvasBotones/Menu/BotonVolverMenu", "MenuPrincipal", Run::Reset},
        // The last panel's menu button leaves the run as every way to the menu does.
        {"CanvasBotones/MenuFinal/BotonVolverMenu", "MenuPrincipal", Run::Reset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        HeadlessGame v;
        v.Start("ButtonsLevelEnd");
        v.Frame();
        const std::uint64_t before = v.AnyObject("Nivel/GameControl").id();
        DataManager& store = v.Only<DataManager>();
        PlayedRun(store);
        v.Tap(c.button);
        v.Frame();
        EXPECT_EQ(v.world().activeSceneName(), c.scene);
        engine::GameObject* g = v.FindAny("Nivel/GameControl");
        EXPECT_TRUE(!g || g->id() != before);
        switch (c.run) {
            case Run::Reset:
                ExpectRunReset(store);
                break;
            case Run::ResetButAttempts:
                EXPECT_EQ(store.intentos, 3);
                EXPECT_FALSE(store.botonBolaExtraUtilizado);
                EXPECT_FALSE(store.botonNuevaOportunidadUtilizado);
                EXPECT_EQ(store.holesInOne, 0);
                EXPECT_EQ(store.DevuelvePuntuacion(1), -2);
                EXPECT_EQ(store.DevuelvePuntuacion(2), -2);
                break;
            case Run::Kept:
                EXPECT_EQ(store.intentos, 3);
                ExpectRunKeptButAttempts(store);
                break;
        }
    }
}

TEST_F(LevelEnd, GameOverMenuShowsTheExperienceSectionAndStaysInTheLevel) {
    w.Tap("CanvasBotones/GameOver/BotonVolverMenu");
    w.Frames(5);
    EXPECT_EQ(w.ChildrenActive("CanvasBotones/GameOver", 1, 5),
              (std::vector<bool>{false, false, false, false, true}));
    EXPECT_FALSE(Left());
    EXPECT_EQ(store().intentos, 3);

    // Its menu step, for content that binds it, resets the run and goes.
    ASSERT_TRUE(engine::Methods::Instance().Send(
        w.AnyObject("CanvasBotones/GameOver/BotonVolverMenu"), "VolverMenu"));
    w.Frame();
    EXPECT_EQ(w.world().activeSceneName(), "MenuPrincipal");
    ExpectRunReset(store());
}

// The second round fails if the first leaves the button touched or the panel half open.
TEST_F(LevelEnd, StatisticsOpenAndCloseAsOftenAsWanted) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        w.Tap("CanvasBotones/BotonStats");
        EXPECT_EQ(w.ChildrenActive("CanvasLevelCompleteStats", 0, 1),
                  (std::vector<bool>{true, true}));
        EXPECT_FALSE(w.Component<game::TouchButton>("CanvasBotones/BotonStats").botonTocado);
        w.Tap("CanvasLevelCompleteStats/Ventana/BotonCerrarStats");
        EXPECT_EQ(w.ChildrenActive("CanvasLevelCompleteStats", 0, 1),
                  (std::vector<bool>{false, false}));
    }
    EXPECT_FALSE(Left());
}

TEST_F(LevelEnd, OutsideAPauseTheButtonsLeaveTimeAndSoundAsTheyAre) {
    // Slow motion and held sound that someone else set up: not the pause.
    w.world().time().timeScale = 0.25f;
    engine::AudioListener::SetPaused(w.world(), true);
    ASSERT_FALSE(game::CheckPause::Instance()->juegoPausado);
    w.Tap("CanvasBotones/Menu/BotonVolverMenu");
    EXPECT_EQ(w.world().activeSceneName(), "MenuPrincipal");
    // 0.25 also differs from the 1.0 that leaving a real pause restores, so a button that resumed
    // time regardless would show here.
    EXPECT_FLOAT_EQ(w.world().time().timeScale, 0.25f);
    EXPECT_TRUE(engine::AudioListener::Paused(w.world()));
}

TEST_F(LevelEnd, PausedTheButtonsLetTimeAndSoundGoBeforeLeaving) {
    game::CheckPause::Instance()->PausarJuego();
    // Sound is held by hand, so the check below does not depend on whether PausarJuego does it.
    engine::AudioListener::SetPaused(w.world(), true);
    w.Tap("CanvasBotones/BotonRepetir");
    EXPECT_EQ(w.world().activeSceneName(), "ButtonsTargetFirst");
    EXPECT_FLOAT_EQ(w.world().time().timeScale, 1.0f);
    EXPECT_FALSE(engine::AudioListener::Paused(w.world()));
}

TEST_F(LevelEnd, WithoutALevelControllerTheButtonsOnlyReset) {
    w.Destroy("Nivel/GameControl");
    w.Frame();
    w.Tap("CanvasBotones/BotonSiguiente");
    w.Frame();
    EXPECT_EQ(w.world().activeSceneName(), "ButtonsLevelEnd");
    EXPECT_EQ(store().intentos, 1);
    ExpectRunKeptButAttempts(store());
    EXPECT_FALSE(w.AnyObject("CanvasRate/Ventana").activeSelf());

    w.Tap("CanvasBotones/BotonRepetir");
    w.Frame();
    EXPECT_EQ(w.world().activeSceneName(), "ButtonsLevelEnd");
    ExpectRunReset(store());
}

}  // namespace

namespace {

// Whether the player rated lives in the store; without one the prompt is not guessed at.
TEST(LevelEndButtons, WithoutAStoreAFinishedWorldGoesOnWithoutThePrompt) {
    HeadlessGame w;
    w.Start("ButtonsLevelEnd");
    w.Frame();
    w.Only<game::GameControl>().world = 1;
    w.world().Destroy(w.Only<DataManager>().gameObject());
    w.Frame();
    w.Tap("CanvasBotones/BotonSiguiente");
    w.Frame();
    EXPECT_EQ(w.world().activeSceneName(), "ButtonsTargetNext");
}

}  // namespace

namespace {

// The mode of the pause comes from the ball; a scene without one pauses as a level.
TEST_F(LevelEnd, WithoutABallThePauseIsTheLevelPause) {
    w.Tap("CanvasPausa/BotonPausa");
    EXPECT_TRUE(game::CheckPause::Instance()->juegoPausado);
    EXPECT_TRUE(engine::AudioListener::Paused(w.world()));
    EXPECT_EQ(w.ChildrenActive("CanvasPausa", 1, 5), std::vector<bool>(5, true));
    w.Tap("CanvasPausa/BotonPausaResume");
    EXPECT_FALSE(game::CheckPause::Instance()->juegoPausado);
    EXPECT_FALSE(engine::AudioListener::Paused(w.world()));
    EXPECT_EQ(w.ChildrenActive("CanvasPausa", 1, 5), std::vector<bool>(5, false));
    // Released again after resuming, so the game can be paused another time.
    EXPECT_FALSE(w.Component<game::TouchButton>("CanvasPausa/BotonPausa").botonTocado);
}

}  // namespace
