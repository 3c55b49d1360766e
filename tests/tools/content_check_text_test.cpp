// The check of the text catalogues: the same keys and placeholders in every language, every
// key that content or code shows, and every character drawn by the game's fonts.
#include "content_check_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using content_check::TextUse;
using testing_support::TempFolder;

// Makes the parent folders first, as a stream cannot open a file in a folder that is not there.
// The stream is a temporary, so the file is written out and closed when the statement ends, before
// a check reads it.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Looks for one problem that holds both texts; finding a in one and b in another does not count.
// Without b the empty text is found in any string, so a alone decides.
bool Mentions(const std::vector<std::string>& problems, const std::string& a,
              const std::string& b = "") {
    for (const auto& p : problems)
        if (p.find(a) != std::string::npos && p.find(b) != std::string::npos) return true;
    return false;
}

// A Spanish catalogue to set against the fixed English one, with the uses of keys to check and the
// words the one problem must hold.
struct Caso {
    const char* name;
    const char* es;
    // Each use is a key and the place that shows it; the place is repeated in the problem when the
    // key is missing.
    std::vector<TextUse> uses;
    const char* expected;  // words of the one problem; "" for none
    const char* also;
};

void PrintTo(const Caso& c, std::ostream* out) {
    *out << c.name;
}

class CatalogueCases : public ::testing::TestWithParam<Caso> {};

// The English file is the same in each case, with one plain key and one with the placeholder
// {world}, so a difference comes from the Spanish text or from the uses. nullptr stands where the
// font test passes GameFontGlyphs().
TEST_P(CatalogueCases, NameTheFileTheKeyAndWhere) {
    TempFolder folder;
    Write(folder.Path() / "en.json", R"({"play": "PLAY", "world": "WORLD {world}"})");
    Write(folder.Path() / "es.json", GetParam().es);
    const auto problems =
        content_check::CheckTexts(folder.Path(), {"en", "es"}, GetParam().uses, nullptr);
    if (std::string(GetParam().expected).empty()) {
        // The message after << is built only when the check fails, which means the list has an
        // entry for front() to return.
        EXPECT_TRUE(problems.empty()) << problems.front();
        return;
    }
    // Exactly one problem is allowed, so one fault reported twice fails too. The ASSERT also
    // guards front() in the line below against an empty list.
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_TRUE(Mentions(problems, GetParam().expected, GetParam().also)) << problems.front();
}

// Each faulty case has a single fault. In another_placeholder, {mundo} takes the place of {world}:
// a placeholder's name must stay the same in each language, though the words around it change. In
// the last case the key "jugar" is in neither catalogue, yet one problem is expected, naming
// en.json and the place of use.
INSTANTIATE_TEST_SUITE_P(
    Texts, CatalogueCases,
    ::testing::Values(Caso{"same_keys_and_placeholders",
                           R"({"play": "JUGAR", "world": "MUNDO {world}"})",
                           {{"world", "scenes/M.json: Canvas/T"}},
                           "",
                           ""},
                      Caso{"a_key_missing", R"({"play": "JUGAR"})", {}, "es.json", "\"world\""},
                      Caso{"a_key_only_in_one",
                           R"({"play": "JUGAR", "world": "MUNDO {world}", "x": "X"})",
                           {},
                           "es.json: \"x\" is not in",
                           "en.json"},
                      Caso{"another_placeholder",
                           R"({"play": "JUGAR", "world": "MUNDO {mundo}"})",
                           {},
                           "es.json: \"world\" has other placeholders",
                           ""},
                      Caso{"a_placeholder_left_out",
                           R"({"play": "JUGAR", "world": "MUNDO"})",
                           {},
                           "\"world\" has other placeholders",
                           ""},
                      Caso{"a_used_key_missing_names_where",
                           R"({"play": "JUGAR", "world": "MUNDO {world}"})",
                           {{"jugar", "src/game/X.cpp:12"}},
                           "src/game/X.cpp:12: the key \"jugar\"",
                           "en.json"}),
    [](const auto& info) { return std::string(info.param.name); });

// The Spanish text breaks off after the colon. Its keys cannot be compared then, and the count of
// one makes sure that "play" is not reported as missing as well.
TEST(Texts, ADamagedCatalogueIsOneProblemNamingIt) {
    TempFolder folder;
    Write(folder.Path() / "en.json", R"({"play": "PLAY"})");
    Write(folder.Path() / "es.json", R"({"play": )");
    const auto problems = content_check::CheckTexts(folder.Path(), {"en", "es"}, {}, nullptr);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(Mentions(problems, "es.json"));
}

TEST(Texts, ACharacterTheFontsDoNotDrawIsAProblem) {
    TempFolder folder;
    // Spanish letters are drawn; a CJK character is in none of the game's faces.
    Write(folder.Path() / "en.json", R"({"a": "¿AÑO? ¡ÚLTIMO! áéíóúüñ", "b": "PLAY"})");
    // The character in "b" is U+7403, the code the problem has to print. Both files have the same
    // keys, so no missing key adds a problem.
    Write(folder.Path() / "es.json", R"({"a": "¿AÑO?", "b": "球"})");
    const auto problems =
        content_check::CheckTexts(folder.Path(), {"en", "es"}, {}, content_check::GameFontGlyphs());
    // The number of problems is left open; what counts is that one of them holds the file, the key
    // and the code together with the word "title".
    EXPECT_TRUE(Mentions(problems, "es.json: \"b\": U+7403", "title")) << problems.size();
    // The accented letters and opening marks in en.json must raise nothing, so no problem may name
    // that file.
    for (const auto& p : problems)
        EXPECT_EQ(p.find("en.json"), std::string::npos) << p;
}

// Three forms of key in content are covered: a Text component's key, a key set by a prefab
// override, and the entries of a _rangos list. In the sources it is the name inside
// engine::TextKey{...}.
TEST(Texts, KeysAreFoundInContentAndInTheSources) {
    TempFolder folder;
    Write(folder.Path() / "scenes/M.json", R"({"objects": [{"name": "Canvas", "children": [
        {"name": "T", "components": [{"type": "Text", "key": "play"}]}]},
        {"prefab": "P", "overrides": {"Hijo": {"set": {"Text": {"key": "world"}}}}}]})");
    Write(folder.Path() / "prefabs/R.json", R"({"root": {"name": "R", "components": [
        {"type": "RangosController", "_rangos": ["rookie"]}]}})");
    // The key stands on the second line, so that the line number in a.cpp:2 is shown to be counted
    // and not fixed at 1.
    Write(folder.Path() / "src/a.cpp", "int x;\n  t.Show(engine::TextKey{\"next\"});\n");
    const auto content = content_check::TextKeysInContent(folder.Path());
    // Must hold before the entries are read by index. The order is part of what is tested: the
    // scene's keys as they stand in the file, then the prefab's.
    ASSERT_EQ(content.size(), 3u);
    EXPECT_EQ(content[0].key, "play");
    EXPECT_NE(content[0].where.find("M.json: Canvas/T"), std::string::npos) << content[0].where;
    EXPECT_EQ(content[1].key, "world");
    // A key from an override is placed by the name of the overridden object, here Hijo, as the
    // scene holds no such object itself.
    EXPECT_NE(content[1].where.find("M.json: /Hijo"), std::string::npos) << content[1].where;
    EXPECT_EQ(content[2].key, "rookie");
    EXPECT_NE(content[2].where.find("R.json: R"), std::string::npos) << content[2].where;
    // Given the src folder alone, the search must find this one key and none from the JSON files
    // beside it.
    const auto code = content_check::TextKeysInSources(folder.Path() / "src");
    ASSERT_EQ(code.size(), 1u);
    EXPECT_EQ(code[0].key, "next");
    EXPECT_NE(code[0].where.find("a.cpp:2"), std::string::npos) << code[0].where;
}

}  // namespace
