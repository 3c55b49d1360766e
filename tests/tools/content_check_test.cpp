// The content check on small content folders written for each case, and the built tool on the
// game's own content.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "content_check_core.h"
#include "content_check_rules.h"
#include "engine/platform/support/TempFolder.h"
#include "tools/support/ProblemLines.h"

namespace {

namespace fs = std::filesystem;
using content_check::CodeScene;
using content_check::Rules;
using testing_support::TempFolder;
using tools_support::ExpectText;
using tools_support::Lines;
using tools_support::WithRoot;

// Holes that follow each other through the "Level" prefab, a menu with a button target, and a
// next hole that is allow-listed: nothing wrong. Each case changes a few files of it.
const std::map<std::string, std::string> kGoodContent = {
    {"scenes/Nivel1.1.json", R"({"objects": [{"prefab": "Level", "overrides": {"GameControl":
        {"set": {"GameControl": {"levelName": "Nivel1.1", "SiguienteLevelName": "Nivel1.2",
                                 "introEscena": true}}}}}]})"},
    {"scenes/Nivel1.2.json", R"({"objects": [{"prefab": "Level", "overrides": {"GameControl":
        {"set": {"GameControl": {"levelName": "Nivel1.2", "SiguienteLevelName": "Nivel2.1"}}}}}]})"},
    {"scenes/MenuPrincipal.json", R"({"objects": [{"name": "Canvas", "children": [
        {"name": "BotonJugar", "components": [{"type": "BotonJugar", "targetScene": "Nivel1.1",
                                               "backScene": ""}]}]}]})"},
    {"prefabs/Level.json", R"({"root": {"name": "Level", "children": [
        {"name": "GameControl", "components": [{"type": "GameControl", "primerLevel": "Nivel1.1",
                                                "levelName": "", "SiguienteLevelName": ""}]},
        {"name": "Suelo", "components": [{"type": "EdgeCollider2D", "material": "grass"}]},
        {"prefab": "Audio"}]}})"},
    {"prefabs/Audio.json", R"({"root": {"name": "Audio"}})"},
    {"settings/surfaces.json", R"({
        "grass": {"friction": 0.6, "bounciness": 0, "rollingResistance": 1},
        "ice": {"friction": 0.02, "bounciness": 0.05, "rollingResistance": 0.12}})"},
};

// A scene that code loads, with the place that loads it. That place opens the problem line when
// the scene is gone, as no content file can be named for it.
const CodeScene kCode[] = {{"MenuPrincipal", "src/Menu.cpp: Menu::Volver"}};
// Nivel1.2 names this scene and no file has it, which is what an allow-list entry needs. If the
// scene appears, or nothing names it any more, the entry itself becomes a problem.
const std::string_view kAllowed[] = {"Nivel2.1"};
// The text "rules.h" is the label that opens the lines about the allow-list, so the expected lines
// must repeat it.
const Rules kRules{content_check::kSceneNameFields, kCode, kAllowed, "rules.h",
                   content_check::kValueRules};

// One variation of kGoodContent with the exit code and the lines it must give.
struct Case {
    const char* name;
    // Files written over the good content; an empty text removes the file.
    std::map<std::string, std::string> changes;
    // 0 when nothing is printed, 1 when there is at least one problem.
    int exitCode;
    // "{root}" stands for the content folder; a line ending in "..." is matched by its start.
    std::vector<std::string> lines;
};

// A change replaces a whole file, so a case must keep what the other rules need: those that
// rewrite Nivel1.2.json still name Nivel2.1, except the one that wants the allow-list entry
// unused. Expected lines stand in the order the check prints them. Some numbers: a stock of 8 is
// one above the limit of 7, the price list has 3 entries of 41, and column 16 in Roto.json is the
// second of its two commas.
const Case kCases[] = {
    {"GoodContent", {}, 0, {}},
    {"MissingNextLevel",
     {{"prefabs/Level.json", R"({"root": {"name": "Level", "children": [{"name": "GameControl",
        "components": [{"type": "GameControl", "SiguienteLevelName": "Nivel1.9"}]}]}})"}},
     1,
     {"{root}/prefabs/Level.json: Level/GameControl: GameControl.SiguienteLevelName: no scene "
      "\"Nivel1.9\""}},
    {"MissingPrefab",
     {{"scenes/Extra.json",
       R"({"objects": [{"name": "Hud", "children": [{"prefab": "Pausa"}]}]})"}},
     1,
     {"{root}/scenes/Extra.json: Hud/Pausa: prefab: no prefab \"Pausa\""}},
    {"NameInOverrideBlock",
     {{"scenes/Nivel1.3.json", R"({"objects": [{"prefab": "Level", "overrides": {"GameControl":
        {"set": {"GameControl": {"SiguienteLevelName": "Nivel1.4"}}}}}]})"}},
     1,
     {"{root}/scenes/Nivel1.3.json: Level/GameControl: GameControl.SiguienteLevelName: no scene "
      "\"Nivel1.4\""}},
    {"ButtonTargetsInChildrenAndOverrides",
     {{"scenes/Botones.json", R"({"objects": [
        {"name": "Menu", "children": [{"name": "Mundos", "components": [
            {"type": "BotonMundo", "mundoLevelName": "Mundo3"}]}]},
        {"prefab": "Level", "overrides": {"GameControl": {"children": [{"name": "Volver",
            "components": [{"type": "BotonVolver", "volverEscena": "Inicio",
                            "sceneName": "MenuPrincipal"}]}]}}}]})"}},
     1,
     {"{root}/scenes/Botones.json: Menu/Mundos: BotonMundo.mundoLevelName: no scene \"Mundo3\"",
      "{root}/scenes/Botones.json: Level/GameControl/Volver: BotonVolver.volverEscena: no scene "
      "\"Inicio\""}},
    {"SceneTheCodeLoadsIsMissing",
     {{"scenes/MenuPrincipal.json", ""}},
     1,
     {"src/Menu.cpp: Menu::Volver: no scene \"MenuPrincipal\""}},
    {"AllowListedSceneExists",
     {{"scenes/Nivel2.1.json", R"({"objects": []})"}},
     1,
     {"rules.h: allow-list: scene \"Nivel2.1\" exists now: remove it from the allow-list"}},
    {"AllowListedSceneNamedByNothing",
     {{"scenes/Nivel1.2.json", R"({"objects": [{"prefab": "Level"}]})"}},
     1,
     {"rules.h: allow-list: nothing names scene \"Nivel2.1\" now: remove it from the allow-list"}},
    {"StockAboveTheBallRow",
     {{"scenes/Nivel1.2.json", R"({"objects": [{"prefab": "Level", "overrides": {"GameControl":
        {"set": {"GameControl": {"SiguienteLevelName": "Nivel2.1"}}}}},
        {"name": "Hud", "components": [{"type": "CompruebaBolasController", "_numeroTirosMax": 8}]}]})"}},
     1,
     {"{root}/scenes/Nivel1.2.json: Hud: CompruebaBolasController._numeroTirosMax: a hole's own "
      "balls must be 0 to 7 (its stock, with the extra ball, is at most 8)"}},
    {"PriceListShortOfALevel",
     {{"scenes/Precios.json", R"({"objects": [{"name": "Personaje", "components": [
        {"type": "PrecioUpgradeCharacterController", "_precios": [0, 10, 20]}]}]})"}},
     1,
     {"{root}/scenes/Precios.json: Personaje: PrecioUpgradeCharacterController._precios: the price "
      "list needs 41 entries (levels 1 to 40 at their own index)"}},
    // A misspelt surface would play as the collider's own friction and bounce.
    {"MisspelledMaterialInAHole",
     {{"scenes/Nivel1.2.json", R"({"objects": [{"prefab": "Level", "overrides": {
        "GameControl": {"set": {"GameControl": {"SiguienteLevelName": "Nivel2.1"}}},
        "Suelo": {"set": {"EdgeCollider2D": {"material": "Grass"}}}}},
        {"name": "Pista", "children": [{"name": "Hielo", "components": [
            {"type": "EdgeCollider2D", "material": "icee"},
            {"type": "BoxCollider2D", "material": ""}]}]}]})"}},
     1,
     {"{root}/scenes/Nivel1.2.json: Level/Suelo: EdgeCollider2D.material: unknown material "
      "\"Grass\" (known materials: grass, ice)",
      "{root}/scenes/Nivel1.2.json: Pista/Hielo: EdgeCollider2D.material: unknown material "
      "\"icee\" (known materials: grass, ice)"}},
    {"MaterialsWithoutTheirTable",
     {{"settings/surfaces.json", ""}},
     1,
     {"{root}/settings/surfaces.json: ..."}},
    {"MaterialTableOutOfRange",
     {{"settings/surfaces.json",
       R"({"grass": {"friction": 0.6, "bounciness": 2, "rollingResistance": 1}})"}},
     1,
     {"{root}/settings/surfaces.json: \"grass\": \"bounciness\" must be a number from 0 to 1 "
      "(colliders name materials: the table is needed)"}},
    {"SceneThatDoesNotParse",
     {{"scenes/Roto.json", "{\"objects\": [\n  {\"name\": \"A\",,}]}"}},
     1,
     {"{root}/scenes/Roto.json: line 2, column 16: ..."}},
    {"NamesThatLeaveTheirFolder",
     {{"scenes/Fuera.json", R"({"objects": [{"name": "Salida",
        "components": [{"type": "GameControl", "SiguienteLevelName": "../Secreto"}],
        "children": [{"name": "Hud", "prefab": "a/b"}]}]})"}},
     1,
     {"{root}/scenes/Fuera.json: Salida: GameControl.SiguienteLevelName: bad scene name "
      "\"../Secreto\" (a name holds no \"/\" or \"..\")",
      "{root}/scenes/Fuera.json: Salida/Hud: prefab: bad prefab name \"a/b\" (a name is not empty "
      "and holds no \"/\" or \"..\")"}},
};

// Lets a failed test show the case's name in place of its raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class ContentCheck : public ::testing::TestWithParam<Case> {};

// Writes the good content with the case's changes into a fresh folder, runs the check in this
// process with its output caught in a string, then compares the exit code and the lines one by
// one.
TEST_P(ContentCheck, PrintsOneLinePerProblem) {
    const Case& c = GetParam();
    TempFolder folder;
    // The content goes in a subfolder, and this path is what "{root}" in the expected lines
    // becomes.
    const fs::path root = folder / "content";
    tools_support::WriteContent(root, kGoodContent, c.changes);

    std::ostringstream out;
    // The whole output is added to the message, since a wrong exit code alone would not tell which
    // problem was found or missed.
    EXPECT_EQ(content_check::RunContentCheck(root, kRules, out), c.exitCode) << out.str();
    const std::vector<std::string> printed = Lines(out.str());
    // The counts must agree before the loop, which uses one index for both lists; an ASSERT stops
    // the test here, so c.lines is not read past its end.
    ASSERT_EQ(printed.size(), c.lines.size()) << out.str();
    // Lines are matched by position, so a change in the order of the check's output fails here
    // even when the same problems are found.
    for (std::size_t i = 0; i < printed.size(); ++i)
        ExpectText(printed[i], WithRoot(c.lines[i], root));
}

// Each case runs as a test of its own, named after its name field; names must be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Folders, ContentCheck, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Small holes on one prefab ("Campo": ball, cup, limits, confiner), each scene with one
// fault or none; a case copies the prefab and its one scene into a content folder.
const fs::path kHoleFixtures =
    fs::path(MINIGOLF_SOURCE_ROOT) / "tests/fixtures/content_check_holes";
// No scenes loaded by code and no allow-list: a hole's folder holds a single scene, so the
// MenuPrincipal that kRules expects would be reported as missing in each case.
const Rules kHoleRules{
    content_check::kSceneNameFields, {}, {}, "rules.h", content_check::kValueRules};

// One fixture scene and the problems it must give. There is no exit code field, as the test
// derives it from whether lines is empty.
struct HoleCase {
    // The file's name without ".json". It also serves as the test's name, so it is bound to the
    // characters GoogleTest allows there.
    const char* scene;
    // Each after "FILE: ", FILE being the scene's file.
    std::vector<std::string> lines;
};

const HoleCase kHoleCases[] = {
    // Ground in two pieces and a block, a cup the ball rests in, limits at the edges.
    {"GoodHole", {}},
    {"GoodHoleMovedGround", {}},
    // A limit does not stand beside the short edge, but water does.
    {"HoleWaterBesideItsEdge", {}},
    {"HoleWithGap",
     {"Suelo: ground not closed: it ends at (2.6, 0) without meeting other ground, a gap a ball "
      "falls through",
      "Suelo2: ground not closed: it ends at (3, 0) without meeting other ground, a gap a ball "
      "falls through"}},
    // The limits go 0.6 outside the confiner's edge markers, 1.6 from the course's end.
    {"HoleShortOfItsLimit",
     {"Suelo2: ground not closed: a ball going over its right edge at (7, 0) falls where no "
      "limit, water or lava catches it"}},
    // A loop is ground a ball rolls over and off, not a wall around it.
    {"HoleIslandShortOfItsLimits",
     {"Isla: ground not closed: a ball going over its left edge at (-3, 0) falls where no limit, "
      "water or lava catches it",
      "Isla: ground not closed: a ball going over its right edge at (7, 0) falls where no limit, "
      "water or lava catches it"}},
    {"HoleLimitsByScreen",
     {"Suelo: ground not closed: a ball going over its left edge at (-4, 0) falls where no limit, "
      "water or lava catches it (the limits holder puts its limits by the screen's edges, as a "
      "limit lies beyond MapConfiner's edge markers)",
      "Suelo2: ground not closed: a ball going over its right edge at (8, 0) falls where no "
      "limit, water or lava catches it (the limits holder puts its limits by the screen's edges, "
      "as a limit lies beyond MapConfiner's edge markers)"}},
    {"HoleNarrowMouth",
     {"Campo/Hoyo: cup unreachable: its mouth is 0.3 wide, narrower than the ball (0.36 "
      "across)"}},
    {"HoleNarrowTrigger",
     {"Campo/Hoyo: cup unreachable: its trigger is 0.3 wide, narrower than the ball (0.36 "
      "across)"}},
    // The trigger's bottom is 0.03 above the resting ball's top.
    {"HoleTriggerAboveCup",
     {"Campo/Hoyo: cup unreachable: a ball at rest in it at (4.912, -0.27) does not touch its "
      "trigger"}},
    // A floor 1.2 wide under a trigger 0.44 wide: a ball can stop in the cup beside it.
    {"HoleWideCupNarrowTrigger",
     {"Campo/Hoyo: cup unreachable: a ball at rest in it at (4.563, -0.27) does not touch its "
      "trigger"}},
    {"HoleCupOnFlatGround",
     {"Campo/Hoyo: cup unreachable: there is no cup in the ground under it"}},
    {"HoleWithoutBall", {"cup unreachable: the hole has no ball (a Ball with a CircleCollider2D)"}},
    {"HoleStockOverEight",
     {"Campo/Ball: Ball.tirosMax: a hole's stock must be 1 to 8 balls (the ball row has 8 "
      "places)"}},
    {"HoleStockOfNoBall",
     {"Campo/Ball: Ball.tiros: a hole's stock must be 1 to 8 balls (the ball row has 8 places)"}},
    {"HoleOverrideOfNoObject",
     {"Campo: overrides: \"Hoyito\": prefab \"Campo\" has no such object"}},
};

// The scene's name is enough to find the fixture behind a failure.
void PrintTo(const HoleCase& c, std::ostream* out) {
    *out << c.scene;
}

class HoleCheck : public ::testing::TestWithParam<HoleCase> {};

// Builds a content folder from the shared prefab and one scene, so that no other fixture's fault
// can add lines, and expects each problem to open with that scene's path.
TEST_P(HoleCheck, NamesTheSceneAndTheObject) {
    const HoleCase& c = GetParam();
    TempFolder folder;
    const fs::path root = folder / "content";
    // Both folders must exist before the copies below, as copy_file does not create the parents of
    // its target.
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "prefabs");
    const std::string scene = std::string(c.scene) + ".json";
    // Problems in objects that come from this prefab, such as Campo/Hoyo, are still expected under
    // the scene's file and not under this one.
    fs::copy_file(kHoleFixtures / "prefabs/Campo.json", root / "prefabs/Campo.json");
    fs::copy_file(kHoleFixtures / "scenes" / scene, root / "scenes" / scene);

    std::ostringstream out;
    // The exit code follows from the table: 0 for a hole with no expected lines, 1 for one or
    // more.
    EXPECT_EQ(content_check::RunContentCheck(root, kHoleRules, out), c.lines.empty() ? 0 : 1)
        << out.str();
    const std::vector<std::string> printed = Lines(out.str());
    // Stops the test when the counts differ, so the loop below cannot index past the expected
    // lines.
    ASSERT_EQ(printed.size(), c.lines.size()) << out.str();
    const std::string file = (root / "scenes" / scene).string();
    // The comparison is exact: unlike in the cases for kGoodContent, neither "{root}" nor a
    // closing "..." has a meaning in these lines.
    for (std::size_t i = 0; i < printed.size(); ++i)
        EXPECT_EQ(printed[i], file + ": " + c.lines[i]);
}

// Gives one test per fixture, so a single hole can be run by its scene's name.
INSTANTIATE_TEST_SUITE_P(Holes, HoleCheck, ::testing::ValuesIn(kHoleCases),
                         [](const auto& info) { return std::string(info.param.scene); });

// What a run of the built tool left behind. The exit code stays -1 when the program could not be
// started or did not exit by itself.
struct ProgramRun {
    int exitCode = -1;
    std::string out;
};

// Runs the built tool through the shell. args is joined straight to the program's path, so it must
// be empty or begin with a space.
ProgramRun ContentCheckProgram(const std::string& args) {
    // Error output is merged into standard output, because popen reads that stream alone and the
    // expected text may come on either.
    const std::string command = std::string(CONTENT_CHECK_BINARY) + args + " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    // With no pipe there is nothing to read or close; the result keeps its -1, which no case
    // expects.
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    std::size_t n;
    // Reads until the program closes its output, in pieces of up to 4096 bytes. This has to be
    // done before pclose: a program with more to say than the pipe holds would otherwise wait for
    // a reader or be cut off. append takes the count n because the buffer is not ended by a zero.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.out.append(buffer.data(), n);
    // pclose waits for the program and returns a wait status, not the exit code, so the code is
    // taken out of it on the next line.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// One command line for the built tool, with the exit code and the whole output it must give.
struct ProgramCase {
    const char* name;
    const char* args;
    int exitCode;
    // As the lines of Case: "..." at the end matches by the start.
    const char* out;
};

// The arguments carry their own leading space. The first case reads the real content, so it can
// fail because of an edited scene or prefab with no change in the tool. The three exit codes
// differ: 0 for no problem, 1 for a problem found, 2 for wrong usage.
const ProgramCase kProgramCases[] = {
    // With no argument it reads the source tree's content/, as CI does.
    {"TheGamesContentHasNoProblem", "", 0, ""},
    {"MissingContentFolder", " /nonexistent-minigolf-content", 1,
     "/nonexistent-minigolf-content/scenes: no such folder\n"},
    {"TooManyArguments", " a b", 2, "usage: ..."},
};

void PrintTo(const ProgramCase& c, std::ostream* out) {
    *out << c.name;
}

// Kept apart from ContentCheck because these cases start the real program, with its own rules and
// its handling of arguments, where the others call the check as a function.
class ContentCheckProgramRun : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ContentCheckProgramRun, ExitsAndPrints) {
    const ProgramCase& c = GetParam();
    const ProgramRun run = ContentCheckProgram(c.args);
    // The output is shown with a wrong exit code: for the game's content it holds the problem
    // lines to mend.
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out;
    // Here the whole output is compared as one text, line ends included, and not line by line as
    // in the folder cases.
    ExpectText(run.out, c.out);
}

INSTANTIATE_TEST_SUITE_P(Arguments, ContentCheckProgramRun, ::testing::ValuesIn(kProgramCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
