// The content check of the world table on a small content folder: two worlds (two holes
// through the "Level" prefab, then one hole that gives a rank) and a menu with a backdrop and
// a card picture for each world and the coming-soon slot. Each case changes a few files.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "content_check_core.h"
#include "content_check_rules.h"
#include "engine/platform/support/TempFolder.h"
#include "tools/support/ProblemLines.h"

namespace {

namespace fs = std::filesystem;
using content_check::Rules;
using testing_support::TempFolder;
using tools_support::ExpectText;
using tools_support::Lines;
using tools_support::WithRoot;

// Text of settings/worlds.json in the passing folder, and the base that TableWith edits. The cases
// search it as plain text, so its spacing and line breaks count as much as its values:
// NoComingSoonSlot matches across a line break and its indent. Values that a case replaces differ
// from row to row (1.0 and 1.5, Mundo0 to Mundo2), so that one search hits one row. World 1 leaves
// "rank" out, world 2 sets it to 1.
const char* const kTable = R"({
  "worlds": [
    {"scenes": ["Nivel1.1", "Nivel1.2"], "dificultad": 1.0,
     "card": "Mundo0", "backdrop": "Mundo0", "menuZoom": 15},
    {"scenes": ["Nivel2.1"], "dificultad": 1.5, "rank": 1,
     "card": "Mundo1", "backdrop": "Mundo1", "menuZoom": 20}
  ],
  "comingSoon": {"card": "Mundo2", "backdrop": "Mundo2", "menuZoom": 25}
})";

// Path below the content folder, mapped to the file's text. The prefab holds the controller values
// of world 1, hole 1, so Nivel1.1 uses it unchanged and the other holes override only what
// differs; Nivel2.1 keeps the prefab's "parte" of 1. "index" runs on across worlds (1, 2, 3) while
// "parte" counts within one. The SiguienteLevelName values form one chain that has to agree with
// the table: Nivel1.1, Nivel1.2, Nivel2.1, MenuPrincipal.
const std::map<std::string, std::string> kGoodWorlds = {
    {"prefabs/Level.json", R"({"root": {"name": "Level", "children": [
        {"name": "GameControl", "components": [{"type": "GameControl", "index": 1, "world": 1,
            "numeroPartes": 2, "parte": 1, "dificultad": 1, "primerLevel": "Nivel1.1",
            "levelName": "Nivel1.1", "SiguienteLevelName": "Nivel1.2"}]}]}})"},
    {"scenes/Nivel1.1.json", R"({"objects": [{"prefab": "Level"}]})"},
    {"scenes/Nivel1.2.json", R"({"objects": [{"prefab": "Level", "overrides": {"GameControl":
        {"set": {"GameControl": {"index": 2, "parte": 2, "levelName": "Nivel1.2",
                                 "SiguienteLevelName": "Nivel2.1"}}}}}]})"},
    {"scenes/Nivel2.1.json", R"({"objects": [{"prefab": "Level", "overrides": {"GameControl":
        {"set": {"GameControl": {"index": 3, "world": 2, "numeroPartes": 1, "dificultad": 1.5,
            "primerLevel": "Nivel2.1", "levelName": "Nivel2.1",
            "SiguienteLevelName": "MenuPrincipal", "ascensoRango": true, "numeroRango": 1}}}}}]})"},
    {"scenes/MenuPrincipal.json", R"({"objects": [
        {"name": "FondoMenu", "components": [{"type": "CompruebaMundoController"}],
         "children": [{"name": "Mundo0"}, {"name": "Mundo1"}, {"name": "Mundo2"}]},
        {"name": "VistaPrevia", "components": [{"type": "VistaMundoSeleccionado"}],
         "children": [{"name": "Imagenes", "children": [
             {"name": "Mundo0"}, {"name": "Mundo1"}, {"name": "Mundo2"}]},
           {"name": "Numero"}]}]})"},
    {"settings/worlds.json", kTable},
};

// One set of rules serves every case. Scene name fields and table readers are both in it, which is
// why removing Nivel1.2 is expected to give two lines: one for the prefab's SiguienteLevelName and
// one for the table's world 1.
const Rules kWorldRules{
    content_check::kSceneNameFields,  {}, {}, "rules.h", content_check::kValueRules,
    content_check::kWorldTableReaders};

// The table with `from` replaced by `to`.
std::string TableWith(const std::string& from, const std::string& to) {
    // A fresh copy per call, so one case's edit can't reach another's.
    std::string table = kTable;
    // Finds the first match only; a `from` that occurs in several rows would change just the
    // topmost one.
    const auto at = table.find(from);
    // Keeps a case from running on an unchanged table after kTable is reworded. The calls stand in
    // the initialiser of kWorldCases, so this exception ends the program before any test starts.
    if (at == std::string::npos) throw std::logic_error("the table holds no " + from);
    // An empty `to` cuts the text out, as ARowWithoutItsCard does with the "card" entry and the
    // comma and space behind it.
    return table.replace(at, from.size(), to);
}

struct WorldCase {
    const char* name;
    // Laid over kGoodWorlds by path: an entry replaces the whole text of its file, so a changed
    // scene has to be written out in full.
    std::map<std::string, std::string> changes;  // an empty text removes the file
    // "{root}" stands for the content folder; a line ending in "..." is matched by its start.
    std::vector<std::string> lines;
};

// GoogleTest finds this by the argument's namespace, so it must stay beside WorldCase; without it
// a failure would show the struct as raw bytes.
void PrintTo(const WorldCase& c, std::ostream* out) {
    *out << c.name;
}

// Must stand above kWorldCases, whose entries join it while they are initialised, in order of
// definition. The placeholder stays in because the real folder exists only once a test runs.
const std::string kTableFile = "{root}/settings/worlds.json: ";

// Expected lines are listed in the order printed, and one change may cause several. In
// ASceneOfNoWorldYet the table gives world 2 a second hole, so Nivel2.1's numeroPartes of 1 should
// be 2, its next scene should be Nivel2.2 instead of the menu, and Nivel2.2 itself has no file:
// three lines.
const WorldCase kWorldCases[] = {
    {"GoodWorlds", {}, {}},
    // The file, the world and the scene's name.
    {"AWorldsSceneIsMissing",
     {{"scenes/Nivel1.2.json", ""}},
     {"{root}/prefabs/Level.json: Level/GameControl: GameControl.SiguienteLevelName: no scene "
      "\"Nivel1.2\"",
      kTableFile + "world 1: no scene \"Nivel1.2\""}},
    {"ASceneOfNoWorldYet",
     {{"settings/worlds.json", TableWith(R"(["Nivel2.1"])", R"(["Nivel2.1", "Nivel2.2"])")}},
     {"{root}/scenes/Nivel2.1.json: Level/GameControl: GameControl.numeroPartes is 1; "
      "settings/worlds.json makes it 2 (world 2, hole 1 of 2)",
      "{root}/scenes/Nivel2.1.json: Level/GameControl: GameControl.SiguienteLevelName is "
      "\"MenuPrincipal\"; settings/worlds.json makes it \"Nivel2.2\" (world 2, hole 1 of 2)",
      kTableFile + "world 2: no scene \"Nivel2.2\""}},
    // A hole's controller that says other than its row.
    {"AFactorThatIsNotTheWorlds",
     {{"scenes/Nivel2.1.json", R"({"objects": [{"prefab": "Level", "overrides": {"GameControl":
        {"set": {"GameControl": {"index": 3, "world": 2, "numeroPartes": 1, "dificultad": 1.4,
            "primerLevel": "Nivel2.1", "levelName": "Nivel2.1",
            "SiguienteLevelName": "MenuPrincipal", "ascensoRango": true, "numeroRango": 2}}}}}]})"}},
     {"{root}/scenes/Nivel2.1.json: Level/GameControl: GameControl.dificultad is 1.4; "
      "settings/worlds.json makes it 1.5 (world 2, hole 1 of 1)",
      "{root}/scenes/Nivel2.1.json: Level/GameControl: GameControl.numeroRango is 2; "
      "settings/worlds.json makes it 1 (world 2, hole 1 of 1)"}},
    {"ALastHoleThatGivesNoRank",
     {{"scenes/Nivel2.1.json", R"({"objects": [{"prefab": "Level", "overrides": {"GameControl":
        {"set": {"GameControl": {"index": 3, "world": 2, "numeroPartes": 1, "dificultad": 1.5,
            "primerLevel": "Nivel2.1", "levelName": "Nivel2.1",
            "SiguienteLevelName": "MenuPrincipal"}}}}}]})"}},
     {"{root}/scenes/Nivel2.1.json: Level/GameControl: GameControl.ascensoRango is false; "
      "settings/worlds.json makes it true (world 2, hole 1 of 1)",
      "{root}/scenes/Nivel2.1.json: Level/GameControl: GameControl.numeroRango is not set; "
      "settings/worlds.json makes it 1 (world 2, hole 1 of 1)"}},
    // A world's end leads on to the next world of the table.
    {"AWorldThatEndsElsewhere",
     {{"scenes/Nivel1.2.json", R"({"objects": [{"prefab": "Level", "overrides": {"GameControl":
        {"set": {"GameControl": {"index": 2, "parte": 2, "levelName": "Nivel1.2",
                                 "SiguienteLevelName": "MenuPrincipal"}}}}}]})"}},
     {"{root}/scenes/Nivel1.2.json: Level/GameControl: GameControl.SiguienteLevelName is "
      "\"MenuPrincipal\"; settings/worlds.json makes it \"Nivel2.1\" (world 1, hole 2 of 2)"}},
    {"AHoleWithoutItsController",
     {{"scenes/Nivel2.1.json", R"({"objects": []})"}},
     {"{root}/scenes/Nivel2.1.json: no GameControl: settings/worlds.json lists it as a hole of "
      "world 2"}},
    // The menu's pictures are named by the row, so a card cannot show another world's.
    {"ACardTheMenuDoesNotHold",
     {{"settings/worlds.json", TableWith(R"("card": "Mundo2")", R"("card": "Luna")")}},
     {"{root}/scenes/MenuPrincipal.json: VistaPrevia/Imagenes: no card picture \"Luna\" among "
      "its children, which settings/worlds.json names for the coming-soon slot"}},
    {"ABackdropTheMenuDoesNotHold",
     {{"settings/worlds.json", TableWith(R"("backdrop": "Mundo1")", R"("backdrop": "Playa")")}},
     {"{root}/scenes/MenuPrincipal.json: FondoMenu: no backdrop \"Playa\" among its children, "
      "which settings/worlds.json names for world 2"}},
    {"TheMenuWithoutItsTable",
     {{"settings/worlds.json", ""}},
     {kTableFile + "missing: the menu reads it ({root}/scenes/MenuPrincipal.json: FondoMenu: "
                   "CompruebaMundoController)"}},
    // Malformed rows: the file, the world and what is wrong.
    {"AFactorInWords",
     {{"settings/worlds.json", TableWith(R"("dificultad": 1.5)", R"("dificultad": "high")")}},
     {kTableFile + "world 2: \"dificultad\" must be a number above 0"}},
    {"AMisspeltKey",
     {{"settings/worlds.json", TableWith(R"("rank": 1)", R"("rnak": 1)")}},
     {kTableFile + "world 2: unknown key \"rnak\""}},
    {"ANegativeRank",
     {{"settings/worlds.json", TableWith(R"("rank": 1)", R"("rank": -1)")}},
     {kTableFile + "world 2: \"rank\" must be a rank's number, 0 or more (left out: no rank)"}},
    {"AWorldWithoutHoles",
     {{"settings/worlds.json", TableWith(R"(["Nivel2.1"])", "[]")}},
     {kTableFile +
      "world 2: \"scenes\" must be a list of the world's scene names, first hole first"}},
    {"ASceneNameThatLeavesItsFolder",
     {{"settings/worlds.json", TableWith(R"(["Nivel2.1"])", R"(["../Nivel2.1"])")}},
     {kTableFile + "world 2: \"scenes\": \"../Nivel2.1\" is not a scene name (a name is text "
                   "without \"/\", \"\\\" or \"..\")"}},
    {"ARowWithoutItsCard",
     {{"settings/worlds.json", TableWith(R"("card": "Mundo0", )", "")}},
     {kTableFile + "world 1: \"card\" is missing"}},
    {"NoComingSoonSlot",
     {{"settings/worlds.json", TableWith(R"(,
  "comingSoon": {"card": "Mundo2", "backdrop": "Mundo2", "menuZoom": 25})",
                                         "")}},
     {kTableFile + "\"comingSoon\": expected an object"}},
    {"NoWorlds",
     {{"settings/worlds.json", R"({"worlds": [], "comingSoon": {"card": "Mundo2",
        "backdrop": "Mundo2", "menuZoom": 25}})"}},
     {kTableFile + "\"worlds\" must be a list of at least one world"}},
    {"ATableThatDoesNotParse",
     {{"settings/worlds.json", "{\"worlds\": [,]}"}},
     {kTableFile + "line 1, column ..."}},
};

class WorldTableCheck : public ::testing::TestWithParam<WorldCase> {};

TEST_P(WorldTableCheck, PrintsOneLinePerProblem) {
    const WorldCase& c = GetParam();
    TempFolder folder;
    // The same path goes to the writer, the check and WithRoot, so the paths printed and expected
    // agree letter for letter.
    const fs::path root = folder / "content";
    tools_support::WriteContent(root, kGoodWorlds, c.changes);

    std::ostringstream out;
    // The status is 1 for one problem or for several. EXPECT lets the test go on after a wrong
    // status, so the lines are compared too.
    EXPECT_EQ(content_check::RunContentCheck(root, kWorldRules, out), c.lines.empty() ? 0 : 1)
        << out.str();
    const std::vector<std::string> printed = Lines(out.str());
    // Has to be an ASSERT: the loop below indexes c.lines by the count of printed lines and would
    // read past its end if more were printed.
    ASSERT_EQ(printed.size(), c.lines.size()) << out.str();
    for (std::size_t i = 0; i < printed.size(); ++i)
        ExpectText(printed[i], WithRoot(c.lines[i], root));
}

// The case's name becomes the end of the test's name, as in
// Folders/WorldTableCheck.PrintsOneLinePerProblem/GoodWorlds. GoogleTest therefore needs each one
// to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Folders, WorldTableCheck, ::testing::ValuesIn(kWorldCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
