// The text catalogue: placeholders filled by name, the base language behind a missing text,
// texts in scene files named by key, and a change of language reaching every text at once.
#include "engine/ui/TextCatalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/platform/support/TempFolder.h"
#include "engine/ui/Text.h"
#include "engine/ui/support/UiWorld.h"

namespace engine {
namespace {

using testing::UiWorld;

// One row of the fill table. The name becomes the suffix of the generated test, so it must be
// unique and use only letters, digits and underscores.
struct Relleno {
    const char* name;
    const char* pattern;
    TextArgs args;
    const char* expected;
};
// GoogleTest finds this overload through the namespace of Relleno, so it has to stay beside the
// struct; failures then show the pattern and the expected text instead of raw bytes.
void PrintTo(const Relleno& r, std::ostream* os) {
    *os << r.name << ": \"" << r.pattern << "\" gives \"" << r.expected << "\"";
}

class FillCases : public ::testing::TestWithParam<Relleno> {};

TEST_P(FillCases, PutsEachValueWhereItsNameStands) {
    EXPECT_EQ(TextCatalogue::Fill(GetParam().pattern, GetParam().args), GetParam().expected);
}

// Two rows pin down the scan. A value is inserted as it is and not scanned again, so "{a}" filled
// with "{a}" ends after one step; and "A {b" keeps its brace although b has a value, because no
// closing brace ends the name.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, FillCases,
    ::testing::Values(Relleno{"one", "WORLD {world}", {{"world", "3"}}, "WORLD 3"},
                      Relleno{
                          "order_of_the_language", "{b} y {a}", {{"a", "1"}, {"b", "2"}}, "2 y 1"},
                      Relleno{"twice", "{n}-{n}", {{"n", "7"}}, "7-7"},
                      Relleno{"no_value_stays", "ENDS IN {hours}H", {}, "ENDS IN {hours}H"},
                      Relleno{"unclosed_brace_stays", "A {b", {{"b", "x"}}, "A {b"},
                      Relleno{"value_with_braces_not_refilled", "{a}", {{"a", "{a}"}}, "{a}"},
                      Relleno{"accents_pass", "¡{w}!", {{"w", "AÑO"}}, "¡AÑO!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Catalogue, PlaceholdersAreNamedOnceAndSorted) {
    EXPECT_EQ(TextCatalogue::Placeholders("{b} {a} {b}"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(TextCatalogue::Placeholders("PLAY").empty());
}

// The order of the Add calls gives the language numbers: "en" is 0, the base and the starting
// language, and "es" is 1. The key "only_en" is left out of "es" so that a lookup there has to
// fall back.
TextCatalogue TwoLanguages() {
    TextCatalogue c;
    c.Add("en", {{"play", "PLAY"}, {"world", "WORLD {world}"}, {"only_en", "ONLY"}});
    c.Add("es", {{"play", "JUGAR"}, {"world", "MUNDO {world}"}});
    return c;
}

TEST(Catalogue, ShowsTheCurrentLanguageTheBaseBehindAGapAndTheKeyWhenNoneHasIt) {
    TextCatalogue c = TwoLanguages();
    EXPECT_EQ(c.Format("play"), "PLAY");
    // Taken before the switch, since the test only asks that the number differs afterwards, not by
    // how much.
    const auto before = c.version();
    ASSERT_TRUE(c.SetLanguage(1));
    EXPECT_NE(c.version(), before);
    EXPECT_EQ(c.Format("world", {{"world", "2"}}), "MUNDO 2");
    EXPECT_EQ(c.Format("only_en"), "ONLY");
    EXPECT_EQ(c.Format("nowhere"), "nowhere");
    EXPECT_FALSE(c.Has("nowhere"));
    // A language it does not hold changes nothing.
    EXPECT_FALSE(c.SetLanguage(2));
    // With two languages the valid numbers are 0 and 1, so 2 and -1 are the nearest misses on each
    // side.
    EXPECT_FALSE(c.SetLanguage(-1));
    EXPECT_EQ(c.language(), 1);
}

TEST(Catalogue, AFileThatIsNotAnObjectOfTextsIsRefusedByName) {
    testing_support::TempFolder folder;
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete on disk before Load reads them.
    std::ofstream(folder.Path() / "en.json") << R"({"play": "PLAY"})";
    std::ofstream(folder.Path() / "es.json") << R"({"play": 3})";
    std::ofstream(folder.Path() / "fr.json") << R"(["PLAY"])";
    EXPECT_EQ(TextCatalogue::Load(folder.Path(), {"en"})->Format("play"), "PLAY");
    // Three ways to fail: "es" holds a number where a text belongs, "fr" is an array instead of an
    // object, and "de" was never written. The valid "en" comes first each time, so the error must
    // name the second file.
    for (const char* code : {"es", "fr", "de"}) {
        try {
            TextCatalogue::Load(folder.Path(), {"en", code});
            // Records the failure without leaving the test, so the remaining codes are still
            // tried.
            ADD_FAILURE() << code << " was read";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string(code) + ".json"), std::string::npos)
                << e.what();
        }
    }
}

// The argument is spliced into the canvas's "children" array, so it must be one or more whole
// child objects separated by commas, not bare components.
Json Scene(const std::string& components) {
    return Json::parse(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
        "children": [)" +
                       components + "]}]}");
}

// The UiWorld base is built first, so the services exist when the constructor body registers the
// catalogue. That happens before any Load, which needs it to resolve the keys in a scene.
struct LocalisedWorld : UiWorld {
    std::shared_ptr<TextCatalogue> catalogue = std::make_shared<TextCatalogue>(TwoLanguages());
    LocalisedWorld() { world.services().Set(catalogue); }
};

TEST(LocalisedText, AKeyInASceneShowsItsTextAndEveryTextFollowsTheLanguage) {
    LocalisedWorld ui;
    ui.Load(Scene(R"({"name": "Titulo", "components": [{"type": "Text", "key": "world",
            "args": {"world": 4}}]},
        {"name": "Oculto", "active": false, "components": [{"type": "Text", "key": "play"}]},
        {"name": "Numero", "components": [{"type": "Text", "text": "120"}]},
        {"name": "Pisado", "components": [{"type": "Text", "key": "play", "text": "7"}]})"));
    Text& titulo = *ui.Get("Canvas/Titulo").GetComponent<Text>();
    EXPECT_EQ(titulo.text, "WORLD 4");
    ASSERT_TRUE(SwitchLanguage(ui.world, 1));
    EXPECT_EQ(titulo.text, "MUNDO 4");
    // Hidden texts follow too, so a panel opened later is already in the language.
    for (const auto& o : ui.world.objects()) {
        if (o->name() == "Oculto") {
            EXPECT_EQ(o->GetComponent<Text>()->text, "JUGAR");
        }
    }
    // A literal text, and one whose content wrote a literal over its key, stay as written.
    EXPECT_EQ(ui.Get("Canvas/Numero").GetComponent<Text>()->text, "120");
    // Its key "play" would have given "JUGAR" after the switch, so "7" shows the key no longer
    // applies.
    EXPECT_EQ(ui.Get("Canvas/Pisado").GetComponent<Text>()->text, "7");
    // Code that shows a key follows the language; a literal it writes drops the key.
    titulo.Show(TextKey{"play"});
    EXPECT_EQ(titulo.text, "JUGAR");
    titulo.ShowLiteral("99");
    // Back to "en": had the key survived ShowLiteral, the text would now be "PLAY".
    ASSERT_TRUE(SwitchLanguage(ui.world, 0));
    EXPECT_EQ(titulo.text, "99");
    EXPECT_FALSE(SwitchLanguage(ui.world, 5));
}

// Loading is stricter than Format, which returns an unknown key as its own text.
TEST(LocalisedText, AKeyTheCatalogueDoesNotHoldFailsTheLoadNamingIt) {
    LocalisedWorld ui;
    try {
        ui.Load(Scene(R"({"name": "T", "components": [{"type": "Text", "key": "plya"}]})"));
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("\"plya\""), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace engine
