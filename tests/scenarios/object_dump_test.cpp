// The object dump of the headless report: paths, tags and where each object is on screen.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "scenarios/support/ProgramRun.h"

namespace {

using nlohmann::json;
using scenario::Program;

// Gives the first entry with exactly this path, or null if there is none. The pointer leads into
// the array passed in, so the caller must keep that array in a variable for as long as it uses the
// result.
const json* Entry(const json& objects, const std::string& path) {
    for (const json& o : objects) {
        if (o["path"] == path) return &o;
    }
    return nullptr;
}

TEST(ObjectDump, GivesPathTagAndScreenRectOfWhatDrawsCollidesOrIsLaidOut) {
    Program program;
    // 540 x 960 and a camera of half-height 5 at the origin: 96 pixels a unit, the origin at
    // (270, 480); the canvas's reference is the screen.
    const auto run = program.Run({"--scene", "DumpTree", "--seconds", "0.1", "--dump-tree"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Rects are left, top, width and height in pixels, with y growing downwards. Suelo's 384 x 96
    // is 4 x 1 units; its centre at (270, 672) is 192 pixels below the origin, so it lies at (0,
    // -2). Objects without a rect lack the key altogether.
    const json expected = json::parse(R"([
        {"path": "Main Camera", "tag": "MainCamera"},
        {"path": "Suelo", "tag": "Ground", "screenRect": [78, 624, 384, 96]},
        {"path": "Bandera", "tag": "Untagged", "screenRect": [318, 288, 96, 192]},
        {"path": "Charco", "tag": "Untagged", "screenRect": [78, 288, 192, 192]},
        {"path": "Vacio", "tag": "Untagged"},
        {"path": "Vacio/Hoyo", "tag": "Finish", "screenRect": [342, 168, 48, 48]},
        {"path": "Interfaz", "tag": "Untagged"},
        {"path": "Interfaz/Boton", "tag": "Untagged", "screenRect": [408, 22, 108, 108]}])");
    // The order of the entries counts too, and numbers are compared by value with no tolerance.
    EXPECT_EQ(json::parse(run.out)["objects"], expected);
}

TEST(ObjectDump, ThePauseButtonOfARealHoleIsTopRight) {
    Program program;
    const auto run = program.Run({"--scene", "Nivel1.1", "--seconds", "0.5", "--dump-tree"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json objects = json::parse(run.out)["objects"];
    const json* boton = Entry(objects, "Level/CanvasPausa/BotonPausa");
    ASSERT_NE(boton, nullptr) << objects;
    const json& r = (*boton)["screenRect"];
    // The size is checked first because indexing a const array past its end is undefined.
    ASSERT_EQ(r.size(), 4u) << *boton;
    const double x = r[0], y = r[1], w = r[2], h = r[3];
    EXPECT_GT(w, 40.0);
    EXPECT_NEAR(w, h, 0.01) << "square";
    // The right edge must lie above 500 and at most at 540, so the button may stand off the edge
    // by less than 40 pixels but not run over it.
    EXPECT_LE(x + w, 540.0);
    EXPECT_GT(x + w, 540.0 - 40.0) << "at the right edge";
    EXPECT_GE(y, 0.0);
    EXPECT_LT(y, 40.0) << "at the top";
    // Inactive objects are left out: the pause panel is not up.
    EXPECT_EQ(Entry(objects, "Level/CanvasPausa/BotonPausaResume"), nullptr);
}

TEST(ObjectDump, WithoutTheFlagTheReportKeepsItsKeys) {
    Program program;
    const auto run = program.Run({"--scene", "DumpTree", "--seconds", "0.1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json report = json::parse(run.out);
    // The library's objects iterate in alphabetical order, so the expected list is sorted,
    // whatever order the report was written in. A key added by default, such as the dump's
    // "objects", would fail here.
    json keys = json::array();
    for (const auto& [key, value] : report.items())
        keys.push_back(key);
    EXPECT_EQ(keys,
              json::parse(R"(["frames", "inspect", "log", "scene", "seconds", "timeScale"])"));
}

}  // namespace
