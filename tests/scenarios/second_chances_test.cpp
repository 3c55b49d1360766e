// World 1 from the menu with two rented balls, lost on its second hole and saved by both second
// chances, on the real scenes and by taps by name: the rented balls are in every hole's stock,
// the extra ball plays on from where the ball lies and is then spent, the new chance replays
// the hole with the run's scores kept, the world is finished, and the next run starts with
// both chances and no rented balls.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/level/BarraNivel.h"
#include "game/level/GameControl.h"
#include "game/level/GameOverController.h"
#include "game/play/Ball.h"
#include "game/state/DataManager.h"
#include "game/state/GameData.h"
#include "game/state/SaveFile.h"
#include "support/HeadlessGame.h"

namespace {

namespace fs = std::filesystem;
using engine::InputScript;
using scenario::HeadlessGame;

const fs::path kRoot = MINIGOLF_SOURCE_ROOT;
constexpr const char* kExtra = "CanvasGameOver/SegundasOportunidades/BotonVidasPubli";
constexpr const char* kAgain = "CanvasGameOver/SegundasOportunidades/BotonReintentar";

struct Point {
    InputScript::Action action;
    engine::Vec2 at;
};
using Shot = std::vector<Point>;

// A hole's winning input as its shots, each from the press to the release. The presses are at
// the screen's centre, so a shot plays the same whenever the ball is ready for it.
std::vector<Shot> HoleShots(const std::string& hole) {
    std::ifstream in(kRoot / "tests/holes" / (hole + ".json"));
    std::vector<Shot> shots;
    for (const nlohmann::json& e : nlohmann::json::parse(in)) {
        const std::string action = e.at("action");
        const engine::Vec2 at{e.at("x").get<float>(), e.at("y").get<float>()};
        if (action == "down") shots.emplace_back();
        shots.back().push_back({action == "down"   ? InputScript::Action::Down
                                : action == "move" ? InputScript::Action::Move
                                                   : InputScript::Action::Up,
                                at});
    }
    return shots;
}

// The weak shot that leaves hole 2 short of the hole (docs/shots/GameOver.json).
const Shot kWeak = {{InputScript::Action::Down, {270, 480}},
                    {InputScript::Action::Move, {283.33f, 484.67f}},
                    {InputScript::Action::Move, {296.67f, 489.33f}},
                    {InputScript::Action::Move, {310, 494}},
                    {InputScript::Action::Up, {310, 494}}};

void Play(HeadlessGame& game, const Shot& shot) {
    ASSERT_TRUE(game.WaitShotPossible()) << "no shot possible on " << game.sceneName();
    for (const Point& p : shot) {
        if (p.action == InputScript::Action::Down) game.Down(p.at);
        if (p.action == InputScript::Action::Move) game.Move(p.at);
        if (p.action == InputScript::Action::Up) game.Up(p.at);
    }
    ASSERT_TRUE(game.WaitShotOver()) << "the shot never ended on " << game.sceneName();
}

void PlayHole(HeadlessGame& game, const std::string& hole) {
    ASSERT_TRUE(game.RunUntil([&] { return game.sceneName() == hole; }, 20.0))
        << hole << " never came; " << game.sceneName();
    for (const Shot& shot : HoleShots(hole)) {
        Play(game, shot);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

bool PanelOpen(HeadlessGame& game) {
    auto* panel = game.world().FindObjectOfType<game::GameOverController>();
    return panel && panel->DevuelveIniciado() && game.world().Find(kExtra) != nullptr;
}

// Weak shots until the game-over panel opens and its buttons have faded in.
void LoseHole(HeadlessGame& game) {
    while (!PanelOpen(game)) {
        ASSERT_GT(game.ball().DevuelveTiros(), 0) << "out of balls but no panel";
        Play(game, kWeak);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(game.RunUntil([&] { return PanelOpen(game) || game.ShotPossible(); }, 10.0));
    }
    game.Wait(1.5);
}

float Alpha(HeadlessGame& game, const std::string& button) {
    return game.Object(button + "/Fondo").GetComponent<engine::Image>()->color.a;
}

TEST(SecondChances, RentedBallsBothChancesAndTheWorldFinished) {
    HeadlessGame game;
    game::GameData career;
    career._tutorial1Mostrado = true;
    career._tutorialSeleccionBolasMostrado = true;
    career._monedas = 1000;
    ASSERT_TRUE(game::SaveFile(game.dataFolder()).Save(career));
    game.Start("MenuPrincipal");
    game.Wait(1.0);

    game.Tap("BotonSeleccionBolas");
    game.Wait(0.6);
    game.Tap("BotonAddBola");
    game.Tap("BotonAddBola");
    EXPECT_EQ(game.store().bolasAlquiladas, 2);
    EXPECT_EQ(game.store().monedas, 1000 - 200 - 500);
    game.Tap("BotonCerrarSeleccionBolas");
    game.Wait(0.6);
    game.Tap("BotonComenzar");
    game.Wait(0.6);
    game.Tap("BotonIniciarJuego");

    // Hole 1: the hole's own two, the extra ball and the two rented.
    PlayHole(game, "Nivel1.1");
    if (HasFatalFailure()) return;
    EXPECT_EQ(game.ball().DevuelveTirosMax(), 5);
    ASSERT_TRUE(game.RunUntil([&] { return game.sceneName() == "Nivel1.2"; }, 20.0));
    const int hole1 = game.store().DevuelvePuntuacion(1);
    EXPECT_GE(hole1, 0);
    ASSERT_TRUE(game.WaitShotPossible());
    EXPECT_EQ(game.ball().DevuelveTirosMax(), 5) << "the rented balls are in every hole";

    LoseHole(game);
    if (HasFatalFailure()) return;
    EXPECT_FLOAT_EQ(Alpha(game, kExtra), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(game, kAgain), 1.0f);

    // The extra ball: one more shot from where the ball lies.
    const engine::Vec2 lies = game.BallPosition();
    game.Tap(kExtra);
    EXPECT_EQ(game.ball().DevuelveTiros(), 1);
    EXPECT_TRUE(game.store().botonBolaExtraUtilizado);
    ASSERT_TRUE(game.WaitShotPossible());
    EXPECT_NEAR(game.BallPosition().x, lies.x, 0.01f);
    EXPECT_NEAR(game.BallPosition().y, lies.y, 0.01f);

    // Lost again: the extra ball is spent for the run and refuses taps.
    LoseHole(game);
    if (HasFatalFailure()) return;
    EXPECT_FLOAT_EQ(Alpha(game, kExtra), 0.4f);
    EXPECT_FLOAT_EQ(Alpha(game, kAgain), 1.0f);
    game.TryTap(kExtra);
    game.Wait(0.5);
    EXPECT_EQ(game.ball().DevuelveTiros(), 0);
    EXPECT_TRUE(PanelOpen(game));

    // The new chance: the hole again from its start, the run's scores kept.
    const std::uint64_t level = game.level().gameObject().id();
    game.Tap(kAgain);
    ASSERT_TRUE(game.RunUntil(
        [&] { return game.sceneName() == "Nivel1.2" && game.level().gameObject().id() != level; },
        10.0))
        << "the hole was not played again";
    EXPECT_TRUE(game.store().botonNuevaOportunidadUtilizado);
    EXPECT_TRUE(game.store().botonBolaExtraUtilizado);
    EXPECT_EQ(game.store().DevuelvePuntuacion(1), hole1);
    ASSERT_TRUE(game.WaitShotPossible());
    EXPECT_EQ(game.ball().DevuelveTirosMax(), 5);

    // Now the world is finished.
    for (const Shot& shot : HoleShots("Nivel1.2")) {
        Play(game, shot);
        if (HasFatalFailure()) return;
    }
    PlayHole(game, "Nivel1.3");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            auto* bar = game.world().FindObjectOfType<game::BarraNivelLevelComplete>();
            return bar && bar->Terminado();
        },
        30.0))
        << "the world-complete panel never counted in; scene " << game.sceneName();
    EXPECT_EQ(game.store().mundo, 1);

    // The way out is a new run: both chances back and the rented balls gone.
    game.Tap("CanvasLevelComplete/BotonVolverMenu");
    ASSERT_TRUE(game.RunUntil([&] { return game.sceneName() == "MenuPrincipal"; }, 20.0));
    EXPECT_FALSE(game.store().botonBolaExtraUtilizado);
    EXPECT_FALSE(game.store().botonNuevaOportunidadUtilizado);
    EXPECT_EQ(game.store().bolasAlquiladas, 0);
    EXPECT_EQ(game.store().tiros, 3) << "the balls in hand leave the rented ones out";
}

// "TRY AGAIN FROM HOLE 1" starts the world again as a new run: the chances spent come back
// and the scores go, while the balls rented for this world stay in its stock.
TEST(SecondChances, TryAgainFromHoleOneIsANewRunWithTheRentedBallsKept) {
    HeadlessGame game;
    game.Start("Nivel1.2");
    ASSERT_TRUE(game.WaitShotPossible());
    game::DataManager& store = game.store();
    store.AsignarPuntuacion(1, -1);
    store.SumarHolesInOne(1);
    store.SumarBolasAlquiladas(2);
    store.botonBolaExtraUtilizado = true;
    store.botonNuevaOportunidadUtilizado = true;
    LoseHole(game);
    if (HasFatalFailure()) return;
    EXPECT_FLOAT_EQ(Alpha(game, kExtra), 0.4f) << "spent earlier in this run";

    game.Tap("CanvasGameOver/BotonNoGracias");
    ASSERT_TRUE(game.RunUntil([&] { return game.sceneName() == "Nivel1.1"; }, 10.0))
        << game.sceneName();
    EXPECT_FALSE(store.botonBolaExtraUtilizado);
    EXPECT_FALSE(store.botonNuevaOportunidadUtilizado);
    EXPECT_EQ(store.DevuelvePuntuacion(1), -2);
    EXPECT_EQ(store.holesInOne, 0);
    EXPECT_EQ(store.bolasAlquiladas, 2);
    ASSERT_TRUE(game.WaitShotPossible());
    EXPECT_EQ(game.ball().DevuelveTirosMax(), 5) << "its own two, the extra ball, two rented";
}

}  // namespace
