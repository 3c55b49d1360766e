// Taps on UI elements by name, through the scenario helper and through the program's input
// script, and the object dump of the report.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/World.h"
#include "scenarios/support/ProgramRun.h"
#include "support/Careers.h"
#include "support/HeadlessGame.h"

namespace {

using nlohmann::json;
using scenario::HeadlessGame;
using scenario::Program;

TEST(TapByName, TheHelperPausesAndResumesARealHole) {
    HeadlessGame game;
    game.Start("Nivel1.1");
    game.Wait(1.0);
    game.Tap("BotonPausa");
    game.Wait(1.0);  // the panel comes in on the real clock
    EXPECT_EQ(game.world().time().timeScale, 0.0);
    game.Tap("CanvasPausa/BotonPausaResume");
    game.Wait(0.5);
    EXPECT_EQ(game.world().time().timeScale, 1.0);
    EXPECT_TRUE(game.missedTargets().empty());
}

TEST(TapByName, TheHelperReportsATargetThatIsNotThere) {
    HeadlessGame game;
    game.Start("Nivel1.1");
    game.Wait(0.5);
    // The resume button is only there while paused; the pause button has no such ancestor.
    EXPECT_FALSE(game.TryTap("BotonPausaResume"));
    // Tap throws where TryTap returns false, yet both record the miss, which gives the two entries
    // below in the order of the calls.
    EXPECT_THROW(game.Tap("CanvasGameOver/BotonPausa"), std::runtime_error);
    EXPECT_TRUE(game.Logged("Input target not found: CanvasGameOver/BotonPausa"));
    ASSERT_EQ(game.missedTargets().size(), 2u);
    EXPECT_EQ(game.missedTargets()[0].target, "BotonPausaResume");
    EXPECT_EQ(game.missedTargets()[1].target, "CanvasGameOver/BotonPausa");
    // No wait stands between the two taps, so a strictly later time means the attempt itself lets
    // the clock move on.
    EXPECT_GT(game.missedTargets()[1].t, game.missedTargets()[0].t);
    EXPECT_EQ(game.world().time().timeScale, 1.0) << "a missed tap pressed nothing";
}

TEST(TapByNameProgram, ATapOnThePauseButtonPausesAndAMissedTargetIsListed) {
    Program program;
    // The save goes into the folder the program will run with, so it has to be written before Run.
    testing_support::WriteTutorialSeenSave(program.DataFolder());
    const std::string input = program.Write("taps.json", R"([
        {"t": 1.5, "action": "tap", "target": "BotonPausa"},
        {"t": 2.0, "action": "tap", "target": "CanvasGameOver/BotonVolverMenu"}])");
    const auto run = program.Run(
        {"--scene", "Nivel1.1", "--seconds", "3", "--input", input, "--inspect", "CheckPause"});
    // A missed target does not fail the run: it exits with 0 and standard output parses whole as
    // the report.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json report = json::parse(run.out);
    EXPECT_EQ(report["timeScale"], 0.0);
    EXPECT_EQ(report["inspect"]["CheckPause"]["juegoPausado"], true);
    // The second event is due half a second after the tap that pauses, and it is listed at 2.0, so
    // script time goes on while the time scale is 0.
    EXPECT_EQ(report["missedTargets"],
              json::parse(R"([{"t": 2.0, "target": "CanvasGameOver/BotonVolverMenu"}])"));
    const json& log = report["log"];
    EXPECT_NE(
        std::find(log.begin(), log.end(), "Input target not found: CanvasGameOver/BotonVolverMenu"),
        log.end())
        << log;
    EXPECT_FALSE(report.contains("objects")) << "only with --dump-tree";
}

TEST(TapByNameProgram, TheReportListsMissesOnlyForAnInputScript) {
    Program program;
    // All three events fall before the run's end at 0.5 s, so a target that could not be found
    // would be listed.
    const std::string input =
        program.Write("taps.json", R"([{"t": 0.1, "action": "tap", "target": "Menu/Boton"},
                         {"t": 0.2, "action": "down", "target": "Ventana/Cerrar"},
                         {"t": 0.3, "action": "up", "target": "Cerrar"}])");
    const auto scripted =
        program.Run({"--scene", "TapTargets", "--seconds", "0.5", "--input", input});
    ASSERT_EQ(scripted.exitCode, 0) << scripted.err;
    // The key's presence tells the two runs apart: an empty array when a script ran without
    // misses, no key when there was no script.
    EXPECT_EQ(json::parse(scripted.out)["missedTargets"], json::array());

    const auto plain = program.Run({"--scene", "TapTargets", "--seconds", "0.5"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_FALSE(json::parse(plain.out).contains("missedTargets"));
}

TEST(TapByNameProgram, ABadEventStopsTheRunNamingFileAndEvent) {
    Program program;
    // Events count from 0: the first has its target, so the complaint is about event 1, the
    // second, which gives x and y instead.
    const std::string input =
        program.Write("taps.json", R"([{"t": 0.1, "action": "tap", "target": "Boton"},
                         {"t": 0.2, "action": "tap", "x": 10, "y": 10}])");
    const auto run = program.Run({"--scene", "TapTargets", "--seconds", "1", "--input", input});
    // The run stops with code 3 and no report; the reason goes to standard error alone.
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(input + ": event 1: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("\"tap\" needs a \"target\""), std::string::npos) << run.err;
}

}  // namespace
