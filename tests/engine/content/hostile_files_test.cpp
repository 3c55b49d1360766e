// Scene, prefab and input files as a hostile user could make them: each is refused with one
// ContentError that names the file, the place and the problem, never a crash, a hang or a
// library's own exception.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/content/JsonText.h"
#include "engine/content/SceneFiles.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/platform/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// {"objects": [{"name": "A", "children": [ ... levels deep ... ]}]}
std::string NestedChildren(int levels) {
    // Each level opens an object and a list, so the JSON nests to 2 + 2 * levels. With 3000 levels
    // that is 6002, far past the limit of 100 the case expects.
    return "{\"objects\": [" + Repeat("{\"name\": \"A\", \"children\": [", levels) +
           Repeat("]}", levels) + "]}";
}

// Gives each test its own content tree in a temporary folder. Tests write a file with Write, then
// load it through SceneError or the loader they check.
class HostileFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(root_ / "content" / "scenes");
        fs::create_directories(root_ / "content" / "prefabs");
        // The root and its child are both named T. The override case below addresses the child by
        // the path "T", so that name has to stay.
        Write("prefabs/Torre.json", R"({"root": {"name": "T", "children": [{"name": "T"}]}})");
    }

    // Replaces a file already there, which lets a test swap the prefab from SetUp for its own. The
    // temporary stream closes at the end of its statement, before a loader opens the file.
    fs::path Write(const std::string& relative, const std::string& text) {
        const fs::path path = root_ / "content" / relative;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // The message of the ContentError that loading the scene throws; "" when none is thrown.
    std::string SceneError(const std::string& name) {
        // A fresh loader and world for each call, so one load cannot affect the next. Only
        // ContentError is caught: another exception type leaves this method and fails the test.
        engine::SceneFiles files(root_);
        engine::World world;
        try {
            files.BuildScene(world, name);
        } catch (const engine::ContentError& e) {
            return e.what();
        }
        return "";
    }

    const testing_support::TempFolder scratch_;
    // Must stay declared after scratch_: members are initialised in declaration order, and this
    // one is bound to what scratch_ returns.
    const fs::path& root_ = scratch_.Path();
};

struct SceneCase {
    const char* name;
    std::function<std::string()> text;
    const char* place;    // found in the message
    const char* problem;  // found in the message
};

// GoogleTest finds this by argument-dependent lookup when it prints the parameter; without it the
// struct would show as raw bytes.
void PrintTo(const SceneCase& c, std::ostream* os) {
    *os << c.name;
}

class HostileSceneTest : public HostileFilesTest,
                         public ::testing::WithParamInterface<SceneCase> {};

TEST_P(HostileSceneTest, IsRefusedNamingTheFileThePlaceAndTheProblem) {
    const SceneCase& c = GetParam();
    Write("scenes/Hostil.json", c.text());
    const std::string error = SceneError("Hostil");
    ASSERT_FALSE(error.empty()) << "accepted";
    // rfind with position 0 can match only at the start, so the message has to begin with the
    // file's path, not merely contain it.
    EXPECT_EQ(error.rfind("content/scenes/Hostil.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.place), std::string::npos) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    // The JSON library starts its own exception texts with this marker, so finding it would mean
    // such a text had been passed on.
    EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
}

// The place shows which stage refuses the scene. 1e400 exceeds a double, so the parser stops at
// its last character, column 44. 1e300 fits a double but not a float, whose largest value is about
// 3.4e38, so it parses and is refused by its path, objects[0](A).rotation. Case names become test
// names, so they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Scenes, HostileSceneTest,
    ::testing::Values(
        // Once a stack overflow in the prefab expansion (SIGSEGV).
        SceneCase{"ChildrenThousandsDeep", [] { return NestedChildren(3000); }, "line 1, column",
                  "nested deeper than 100 levels"},
        SceneCase{"NumberPastDouble",
                  [] { return std::string(R"({"objects": [{"name": "A", "rotation": 1e400}]})"); },
                  "line 1, column 44", "number overflow parsing '1e400'"},
        SceneCase{"NumberPastFloat",
                  [] { return std::string(R"({"objects": [{"name": "A", "rotation": 1e300}]})"); },
                  "objects[0](A).rotation", "number out of range"},
        SceneCase{"ChildrenNotAList",
                  [] {
                      return std::string(
                          R"({"objects": [{"prefab": "Torre", "children": {"name": "B"}}]})");
                  },
                  "objects[0].children", "expected a list"},
        SceneCase{"OverrideSetNotAnObject",
                  [] {
                      return std::string(
                          R"({"objects": [{"prefab": "Torre", "overrides": {"T": {"set": 3}}}]})");
                  },
                  "objects[0].overrides[\"T\"].set", "expected {\"Type\": {...}}"}),
    [](const auto& info) { return std::string(info.param.name); });

// The prefab takes 81 JSON levels, under the limit of 100: three for the outer object, the root
// and its list, then two for each of 39 descendants. The second tower starts at object depth 41
// and would reach 80, passing the limit of 64 partway up.
TEST_F(HostileFilesTest, ObjectsNestedDeepThroughPrefabsAreRefused) {
    // Each prefab is a tower 40 objects tall; a scene hangs towers from the tops of towers,
    // each file well inside the JSON limit, the whole far past any real scene.
    Write("prefabs/Torre.json", "{\"root\": {\"name\": \"T\", \"children\": [" +
                                    Repeat("{\"name\": \"T\", \"children\": [", 39) +
                                    Repeat("]}", 39) + "]}}");
    // 39 names joined by slashes: override paths leave the root out, so this reaches the fortieth
    // object.
    const std::string top = "T" + Repeat("/T", 38);  // the top of the tower, below its root
    Write("scenes/Torres.json", "{\"objects\": [{\"prefab\": \"Torre\", \"overrides\": {\"" + top +
                                    "\": {\"children\": [{\"prefab\": \"Torre\"}]}}}]}");
    const std::string error = SceneError("Torres");
    EXPECT_NE(error.find("content/prefabs/Torre.json: root"), std::string::npos) << error;
    EXPECT_NE(error.find("objects nested deeper than 64 levels"), std::string::npos) << error;
    // One tower alone is fine.
    Write("scenes/Torre.json", R"({"objects": [{"prefab": "Torre"}]})");
    // 40 levels stay under 64, so the refusal above comes from the stacking and not from the
    // prefab itself.
    EXPECT_EQ(SceneError("Torre"), "");
}

TEST_F(HostileFilesTest, ASceneNameTooLongForAFileIsRefusedByName) {
    // Common file systems accept no file name this long either, so the message shows that the
    // length itself was checked.
    const std::string error = SceneError(std::string(5000, 'x'));
    EXPECT_NE(error.find("scene name"), std::string::npos) << error;
    EXPECT_NE(error.find("longer than 200 bytes"), std::string::npos) << error;
}

// What may stand where a scene or an input file is expected.
struct FileCase {
    const char* name;
    std::function<fs::path(const fs::path& folder)> make;
    const char* problem;
};

void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

const FileCase kFileCases[] = {
    {"AFolder",
     [](const fs::path& folder) {
         fs::create_directory(folder / "Hostil.json");
         return folder / "Hostil.json";
     },
     "is a folder, not a file"},
    // Once a read that waited for ever.
    {"AFifo",
     [](const fs::path& folder) {
         ::mkfifo((folder / "Hostil.json").c_str(), 0600);
         // Nothing opens the pipe for writing, so a plain blocking open for reading would never
         // return; the refusal has to come before that.
         return folder / "Hostil.json";
     },
     "is not a regular file"},
    // Once a read that grew without end.
    {"DevZero", [](const fs::path&) { return fs::path("/dev/zero"); }, "is not a regular file"},
    {"LargerThanFourMegabytes",
     [](const fs::path& folder) {
         // The brackets add two bytes to the limit, 4194306 in all, and the text is a valid empty
         // list, so size is the only ground for refusing it.
         std::ofstream(folder / "Hostil.json")
             << "[" << std::string(engine::kMaxContentFileBytes, ' ') << "]";
         return folder / "Hostil.json";
     },
     "is larger than 4194304 bytes"},
};

class HostileFileKindTest : public HostileFilesTest,
                            public ::testing::WithParamInterface<FileCase> {};

TEST_P(HostileFileKindTest, AsAnInputIsRefusedWithTheReason) {
    const fs::path path = GetParam().make(root_);
    try {
        engine::InputScript::Load(path);
        FAIL() << "accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(std::string(e.what()), path.string() + ": file: " + GetParam().problem);
    }
}

TEST_P(HostileFileKindTest, AsASceneFileIsRefusedWithTheReason) {
    const fs::path path = GetParam().make(root_ / "content" / "scenes");
    try {
        engine::SceneFiles::ReadJsonFile(path, "the scene");
        FAIL() << "accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(std::string(e.what()), std::string("the scene: file: ") + GetParam().problem);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, HostileFileKindTest, ::testing::ValuesIn(kFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HostileInputText, NumbersOutOfRangeNameTheEventOrThePlace) {
    struct Case {
        const char* text;
        const char* error;
    };
    // 1e400 is stopped by the parser at column 12, its last character. 1e300 parses as a double
    // and is refused when event 0 is read, so the event and key are named. The four open brackets
    // end before any value, so the place is column 5, one past the text.
    const Case cases[] = {
        {R"([{"t": 1e400, "action": "down", "x": 1, "y": 2}])",
         "in.json: line 1, column 12: number overflow parsing '1e400'"},
        {R"([{"t": 1, "action": "down", "x": 1e300, "y": 2}])",
         "in.json: event 0: \"x\" is out of range"},
        {"[[[[",
         "in.json: line 1, column 5: syntax error while parsing value - unexpected end of input; "
         "expected '[', '{', or a literal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            engine::InputScript::Parse(c.text, "in.json");
            // Not FAIL, which would return from the test and skip the remaining cases.
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
    try {
        // The brackets balance, so depth is the only problem; column 101 is the first bracket past
        // the 100 allowed.
        engine::InputScript::Parse(std::string(150, '[') + std::string(150, ']'), "in.json");
        ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "in.json: line 1, column 101: nested deeper than 100 levels");
    }
}

// A syntax error says where and what was expected, never the raw bytes it stopped at (once
// all that `"name":tru}` gave was '"name":tru}').
TEST(HostileJsonText, ASyntaxErrorSaysThePlaceAndWhatWasExpected) {
    const std::string value =
        "expected a value: an object, a list, a string, a number, true, false or null";
    struct Case {
        std::string text;
        std::string error;
    };
    // Columns count from 1 and point at the character that broke the rule. In {"name":tru} the
    // letters of tru sit at 9 to 11, and the brace at 12 ends the literal too soon. In name: 1 the
    // n could begin null, so the a at column 4 is refused. An unclosed string is placed one past
    // its end: column 9 after 8 characters.
    const Case cases[] = {
        {R"({"name":tru})",
         "s.json: line 1, column 12: syntax error while parsing value - invalid literal; " + value},
        {"{\n  \"a\": nul,\n}",
         "s.json: line 2, column 11: syntax error while parsing value - invalid literal; " + value},
        {"{\n  name: 1}",
         "s.json: line 2, column 4: syntax error while parsing object key - invalid literal; "
         "expected string literal"},
        {R"({"a": 1} x)",
         "s.json: line 1, column 10: syntax error while parsing value - invalid literal; expected "
         "end of input"},
        {R"({"a": "b)",
         "s.json: line 1, column 9: syntax error while parsing value - invalid string: missing "
         "closing quote"},
        {"{\"a\": \"\x01\"}",
         "s.json: line 1, column 8: syntax error while parsing value - invalid string: control "
         "character U+0001 (SOH) must be escaped to \\u0001"},
        // What the file holds cannot pass for the library's own words.
        {R"({"a": "'; expected '}'; last read: '\q"})",
         "s.json: line 1, column 38: syntax error while parsing value - invalid string: forbidden "
         "character after backslash"},
        {R"({"a": 1,})",
         "s.json: line 1, column 9: syntax error while parsing object key - unexpected '}'; "
         "expected string literal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            engine::ParseJsonText(c.text, "s.json");
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

}  // namespace
