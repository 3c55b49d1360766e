// A daily challenge played as a player plays it, headless on the real scenes: the menu's
// challenge button (the tutorial the first time, two pages), practice, the first hole of the
// chosen sequence with the practice intro, "play it for real" from the practice pause, the
// same sequence again from its first hole with the intro of a real run, its holes played by
// their tests/holes inputs, the challenge-complete panel with one star in the rank block,
// and the menu showing "PLAYED" with the played window.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Text.h"
#include "game/level/GameControl.h"
#include "game/play/Ball.h"
#include "game/state/DataManager.h"
#include "game/state/GameData.h"
#include "game/state/SaveFile.h"
#include "support/HeadlessGame.h"

namespace {

namespace fs = std::filesystem;
using scenario::HeadlessGame;

const fs::path kHoles = fs::path(MINIGOLF_SOURCE_ROOT) / "tests" / "holes";

// Whether an object of that path exists and is switched on in the hierarchy.
bool Shown(HeadlessGame& game, const std::string& path) {
    engine::GameObject* o = game.world().Find(path);
    return o && o->activeInHierarchy();
}

// Waits for the next hole scene to be up and plays its winning input from that moment, as
// shot_search found it from the start of the scene; true once the ball is in.
bool PlayHole(HeadlessGame& game, const std::string& scene) {
    if (!game.RunUntil([&] { return game.sceneName() == scene; }, 10.0)) return false;
    const engine::InputScript input = engine::InputScript::Load(kHoles / (scene + ".json"));
    std::vector<engine::InputScript::Event> events = input.events();
    const double start = game.now();
    for (auto& e : events)
        e.t += start;
    game.runtime().SetInputScript(engine::InputScript(events));
    return game.RunUntil(
        [&] { return game.sceneName() != scene || game.ball().DevuelveHoyoHecho(); },
        events.back().t - start + 20.0);
}

class DailyChallengePlay : public ::testing::Test {
  protected:
    void SetUp() override {
        game::GameData career;
        career._tutorial1Mostrado = true;
        career._primerNivelCompletado = true;
        career._world = 1;
        ASSERT_TRUE(game::SaveFile(game.dataFolder()).Save(career));
        game.Start("MenuPrincipal");
        game.Wait(1.0);
    }

    // Back in the menu after a real run: the challenge button says it is played, and its
    // panel opens on the played window.
    void ExpectPlayedOnTheMenu(double settle) {
        ASSERT_TRUE(game.RunUntil([&] { return game.sceneName() == "MenuPrincipal"; }, 5.0));
        game.Wait(settle);
        EXPECT_EQ(game.world()
                      .Find("BotonDesafioDiario/Imagen/FraseJugar")
                      ->GetComponent<engine::Text>()
                      ->text,
                  "PLAYED");
        game.Tap("BotonDesafioDiario");
        EXPECT_TRUE(Shown(game, "CanvasDesafioDiario/VentanaJugado"));
    }

    HeadlessGame game{HeadlessGame::Career::NewPlayer};
};

TEST_F(DailyChallengePlay, PracticeThenForRealToOneStarAndPlayed) {
    game::DataManager& store = game.store();
    ASSERT_TRUE(store.DevuelveDesafioDiarioIniciado());

    // The first press explains the challenge, then opens the panel.
    game.Tap("BotonDesafioDiario");
    ASSERT_TRUE(Shown(game, "CanvasTutorialDesafioDiario/Ventana"));
    game.Wait(0.6);
    game.Tap("CanvasTutorialDesafioDiario/BotonSiguiente");
    game.Tap("CanvasTutorialDesafioDiario/BotonSiguiente");
    game.Wait(0.5);
    ASSERT_TRUE(Shown(game, "CanvasDesafioDiario/VentanaInicio"));
    game.Wait(0.6);

    // Practice: rank 0 with no star practises the first Novice challenge.
    game.Tap("CanvasDesafioDiario/VentanaInicio/BotonPractice");
    ASSERT_TRUE(game.RunUntil([&] { return game.sceneName() == "Novice1.1"; }, 5.0));
    game.Wait(0.5);
    EXPECT_TRUE(store.DevuelveDesafioDiarioPractica());
    EXPECT_TRUE(store.DevuelvePartidaIniciada());
    EXPECT_TRUE(game.ball().desafioDiarioPractica);
    EXPECT_TRUE(Shown(game, "CanvasTextoInicioDesafio/IntroPractica"));
    EXPECT_FALSE(Shown(game, "CanvasTextoInicioDesafio/IntroReal"));
    EXPECT_FALSE(store.DevuelveDesafioDiarioJugado());

    // From the practice pause, for real: the same sequence again from its first hole.
    ASSERT_TRUE(game.WaitShotPossible());
    game.Tap("CanvasPausa/BotonPausa");
    game.Wait(0.6);
    ASSERT_TRUE(Shown(game, "CanvasPausaPractice/BotonPlayItForReal"));
    const std::uint64_t practica = game.world().Find("GameControl")->id();
    game.Tap("CanvasPausaPractice/BotonPlayItForReal");
    EXPECT_TRUE(store.DevuelveDesafioDiarioJugado());
    EXPECT_TRUE(game::SaveFile(game.dataFolder()).Load().data._desafioDiarioJugado)
        << "played from the press on, saved";
    EXPECT_FALSE(store.DevuelveDesafioDiarioPractica());
    ASSERT_TRUE(game.RunUntil(
        [&] {
            engine::GameObject* level = game.world().Find("GameControl");
            return level && level->id() != practica;
        },
        5.0));
    EXPECT_EQ(game.sceneName(), "Novice1.1");
    game.Wait(0.5);
    EXPECT_FALSE(game.ball().desafioDiarioPractica);
    EXPECT_TRUE(Shown(game, "CanvasTextoInicioDesafio/IntroReal"));
    EXPECT_FALSE(Shown(game, "CanvasTextoInicioDesafio/IntroPractica"));

    // The three holes, for real; only the first shows the intro.
    for (const char* hole : {"Novice1.1", "Novice1.2", "Novice1.3"}) {
        SCOPED_TRACE(hole);
        ASSERT_TRUE(PlayHole(game, hole));
        if (std::string(hole) != "Novice1.1") {
            EXPECT_FALSE(Shown(game, "CanvasTextoInicioDesafio/IntroReal"));
        }
    }

    // Challenge complete: one star, and the way back to the menu after the rank block.
    ASSERT_TRUE(game.RunUntil(
        [&] { return Shown(game, "CanvasChallengeComplete/BotonVolverMenu"); }, 15.0));
    EXPECT_TRUE(Shown(game, "CanvasChallengeComplete/Rango"));
    EXPECT_EQ(store.DevuelveEstrellasRango(), 1);
    EXPECT_EQ(store.DevuelveEstrellasTotales(), 1);
    EXPECT_EQ(store.DevuelveRango(), 0);
    game.Wait(1.0);
    game.Tap("CanvasChallengeComplete/BotonVolverMenu");
    ExpectPlayedOnTheMenu(1.0);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(Shown(game, "CanvasDesafioDiario/VentanaInicio"));

    const game::GameData saved = game::SaveFile(game.dataFolder()).Load().data;
    EXPECT_EQ(saved._estrellasRango, 1);
    EXPECT_EQ(saved._estrellasTotales, 1);
    EXPECT_TRUE(saved._desafioDiarioJugado);
    EXPECT_TRUE(saved._tutorialDesafioDiarioMostrado);
}

// Leaving a real run without finishing it still leaves the challenge played.
TEST_F(DailyChallengePlay, ARealRunLeftUnfinishedStillCountsAsPlayed) {
    game.store().AsignarTutorialDesafioDiarioMostrado(true);
    game.Tap("BotonDesafioDiario");
    game.Wait(0.6);
    game.Tap("CanvasDesafioDiario/VentanaInicio/BotonPractice");
    ASSERT_TRUE(game.RunUntil([&] { return game.sceneName() == "Novice1.1"; }, 5.0));
    ASSERT_TRUE(game.WaitShotPossible());
    game.Tap("CanvasPausa/BotonPausa");
    game.Wait(0.6);
    game.Tap("CanvasPausaPractice/BotonPlayItForReal");
    game.Wait(2.0);
    ASSERT_TRUE(game.WaitShotPossible());
    game.Tap("CanvasPausa/BotonPausa");
    game.Wait(0.6);
    game.Tap("CanvasPausa/BotonVolverMenu");
    ExpectPlayedOnTheMenu(0.5);
}

// A finished practice earns nothing and offers the run for real on its panel.
TEST_F(DailyChallengePlay, AFinishedPracticeEarnsNothingAndLeadsToTheRunForReal) {
    game::DataManager& store = game.store();
    store.AsignarTutorialDesafioDiarioMostrado(true);
    game.Tap("BotonDesafioDiario");
    game.Wait(0.6);
    game.Tap("CanvasDesafioDiario/VentanaInicio/BotonPractice");
    for (const char* hole : {"Novice1.1", "Novice1.2", "Novice1.3"}) {
        SCOPED_TRACE(hole);
        ASSERT_TRUE(PlayHole(game, hole));
    }
    ASSERT_TRUE(game.RunUntil(
        [&] { return Shown(game, "CanvasPracticeComplete/BotonPlayItForReal"); }, 15.0));
    EXPECT_EQ(store.DevuelveEstrellasRango(), 0);
    EXPECT_EQ(store.DevuelveEstrellasTotales(), 0);
    EXPECT_FALSE(store.DevuelveDesafioDiarioJugado());
    EXPECT_FALSE(Shown(game, "CanvasChallengeComplete/Rango"));
    game.Wait(1.0);
    game.Tap("CanvasPracticeComplete/BotonPlayItForReal");
    EXPECT_TRUE(store.DevuelveDesafioDiarioJugado());
    ASSERT_TRUE(game.RunUntil(
        [&] { return game.sceneName() == "Novice1.1" && !store.DevuelveDesafioDiarioPractica(); },
        5.0));
    game.Wait(1.0);
    EXPECT_FALSE(game.ball().desafioDiarioPractica);
    EXPECT_TRUE(Shown(game, "CanvasTextoInicioDesafio/IntroReal"));
}

// Out of balls on a later hole of a practice: no game-over panel, and the practice pause is
// still the way on.
TEST_F(DailyChallengePlay, OutOfBallsInAPracticeThePauseIsStillTheWayOn) {
    game.store().AsignarTutorialDesafioDiarioMostrado(true);
    game.Tap("BotonDesafioDiario");
    game.Wait(0.6);
    game.Tap("CanvasDesafioDiario/VentanaInicio/BotonPractice");
    ASSERT_TRUE(PlayHole(game, "Novice1.1"));
    ASSERT_TRUE(game.RunUntil([&] { return game.sceneName() == "Novice1.2"; }, 10.0));
    while (game.ball().DevuelveTiros() > 0) {
        ASSERT_TRUE(game.WaitShotPossible(15.0));
        game.Shoot(170.0f, 0.3f);
        ASSERT_TRUE(game.WaitShotOver());
    }
    game.Wait(3.0);
    EXPECT_EQ(game.sceneName(), "Novice1.2");
    EXPECT_FALSE(game.world().Find("CanvasGameOver")->child(0)->activeSelf())
        << "no game-over panel in a practice";
    game.Tap("CanvasPausa/BotonPausa");
    game.Wait(0.6);
    ASSERT_TRUE(Shown(game, "CanvasPausaPractice/BotonPlayItForReal"));
    game.Tap("CanvasPausaPractice/BotonPlayItForReal");
    ASSERT_TRUE(game.RunUntil(
        [&] {
            return game.sceneName() == "Novice1.1" && !game.store().DevuelveDesafioDiarioPractica();
        },
        5.0));
}

// From the practice pause, for real: the same challenge from its first hole.
void ForRealFromThePause(HeadlessGame& game) {
    ASSERT_TRUE(game.WaitShotPossible());
    const std::uint64_t practica = game.world().Find("GameControl")->id();
    game.Tap("CanvasPausa/BotonPausa");
    game.Wait(0.6);
    game.Tap("CanvasPausaPractice/BotonPlayItForReal");
    ASSERT_TRUE(game.RunUntil(
        [&] {
            engine::GameObject* level = game.world().Find("GameControl");
            return level && level->id() != practica;
        },
        5.0));
    ASSERT_TRUE(game.WaitShotPossible());
}

// The challenge's panels end the run as every way back to the menu does: the scores of its
// holes and the second chances it spent do not follow the player into the next world.
TEST_F(DailyChallengePlay, TheMenuButtonsOfItsEndPanelsEndTheRun) {
    struct Case {
        const char* name;
        bool forReal;
        const char* menu;
    };
    const Case cases[] = {
        // The practice first: it earns no star, so the same challenge comes again.
        {"practice complete", false, "CanvasPracticeComplete/BotonVolverMenu"},
        {"challenge complete", true, "CanvasChallengeComplete/BotonVolverMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(game.sceneName(), "MenuPrincipal");
        game::DataManager& store = game.store();
        store.AsignarTutorialDesafioDiarioMostrado(true);
        store.AsignarDesafioDiarioJugado(false);
        game.Wait(0.5);
        game.Tap("BotonDesafioDiario");
        game.Wait(0.6);
        game.Tap("CanvasDesafioDiario/VentanaInicio/BotonPractice");
        ASSERT_TRUE(game.RunUntil([&] { return game.sceneName() == "Novice1.1"; }, 5.0));
        if (c.forReal) ForRealFromThePause(game);
        if (HasFatalFailure()) return;
        // Both second chances spent in this run.
        store.botonBolaExtraUtilizado = true;
        store.botonNuevaOportunidadUtilizado = true;
        for (const char* hole : {"Novice1.1", "Novice1.2", "Novice1.3"})
            ASSERT_TRUE(PlayHole(game, hole)) << hole;
        ASSERT_TRUE(game.RunUntil([&] { return Shown(game, c.menu); }, 15.0));
        ASSERT_GE(store.DevuelvePuntuacion(1), -1) << "the run scored its holes";
        game.Wait(1.0);
        game.Tap(c.menu);
        ASSERT_TRUE(game.RunUntil([&] { return game.sceneName() == "MenuPrincipal"; }, 5.0));
        for (int hoyo = 1; hoyo <= 18; ++hoyo)
            EXPECT_EQ(store.DevuelvePuntuacion(hoyo), -2) << hoyo;
        EXPECT_FALSE(store.botonBolaExtraUtilizado);
        EXPECT_FALSE(store.botonNuevaOportunidadUtilizado);
        EXPECT_EQ(store.holesInOne, 0);
        game.Wait(1.0);
    }
}

// Balls rented on the menu join the challenge, practice and run for real alike: the play
// for real starts the same challenge again and keeps them.
TEST_F(DailyChallengePlay, ThePlayForRealKeepsTheRentedBalls) {
    game::DataManager& store = game.store();
    store.AsignarTutorialDesafioDiarioMostrado(true);
    store.AsignarTutorialSeleccionBolasMostrado(true);
    store.AsignarMonedas(1000);
    game.Tap("BotonSeleccionBolas");
    game.Wait(0.6);
    game.Tap("BotonAddBola");
    game.Tap("BotonAddBola");
    ASSERT_EQ(store.bolasAlquiladas, 2);
    game.Tap("BotonCerrarSeleccionBolas");
    game.Wait(0.6);
    game.Tap("BotonDesafioDiario");
    game.Wait(0.6);
    game.Tap("CanvasDesafioDiario/VentanaInicio/BotonPractice");
    ASSERT_TRUE(game.RunUntil([&] { return game.sceneName() == "Novice1.1"; }, 5.0));
    ASSERT_TRUE(game.WaitShotPossible());
    const int stock = game.ball().DevuelveTirosMax();
    ForRealFromThePause(game);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(store.DevuelveDesafioDiarioPractica());
    EXPECT_EQ(store.bolasAlquiladas, 2);
    EXPECT_EQ(game.ball().DevuelveTirosMax(), stock) << "the rented balls are in the stock";
}

}  // namespace
