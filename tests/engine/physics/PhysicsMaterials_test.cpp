// The named surfaces are plain data: a file the game's content gives, read and checked by the
// engine, and the table a world's colliders take their friction, bounce and rolling from.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/content/SceneFiles.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/support/TempFolder.h"

namespace {

using namespace engine;
using testing_support::TempFolder;

// Writes `text` into the folder and loads it. With a null text nothing is written, and the load
// meets a file that does not exist.
std::optional<PhysicsMaterials> LoadText(const TempFolder& folder, const char* text,
                                         std::string* error) {
    const auto file = folder / "surfaces.json";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the load reads it.
    if (text) std::ofstream(file) << text;
    return LoadPhysicsMaterials(file, error);
}

TEST(PhysicsMaterials, AFileOfNamedSurfacesIsReadAsWritten) {
    TempFolder folder;
    std::string error;
    // 0.75, 0.125 and 0.5 are exact in binary, so the checks below can compare floats for
    // equality.
    const auto table = LoadText(folder, R"({
        "moss": {"friction": 0.75, "bounciness": 0, "rollingResistance": 3},
        "glass": {"friction": 0.125, "bounciness": 1, "rollingResistance": 0.5}})",
                                &error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(error, "");
    // The names come back sorted, not in the order of the file, where "moss" stands first.
    EXPECT_EQ(table->Names(), (std::vector<std::string>{"glass", "moss"}));
    const PhysicsMaterial* moss = table->Find("moss");
    ASSERT_NE(moss, nullptr);
    EXPECT_EQ(moss->friction, 0.75f);
    EXPECT_EQ(moss->bounciness, 0.0f);
    EXPECT_EQ(moss->rollingResistance, 3.0f);
    EXPECT_EQ(table->Find("glass")->bounciness, 1.0f);
    EXPECT_EQ(table->Find("Moss"), nullptr) << "names are exact";
    EXPECT_EQ(table->Find(""), nullptr);
}

TEST(PhysicsMaterials, AFileTheGameCannotUseIsRefusedNamingTheFileTheSurfaceAndTheValue) {
    struct Case {
        const char* what;
        const char* text;     // nullptr: no file
        // "..." accepts any text there; only the file's name in front of it is then checked.
        const char* problem;  // after the file's name and ": "
    };
    // An empty object is refused just like a list. The value 1e40 is a valid JSON number but lies
    // beyond the largest float, about 3.4e38, so it must be refused and not turned into infinity.
    const Case cases[] = {
        {"no file", nullptr, "..."},
        {"not JSON", "{\"grass\": ", "..."},
        {"a list", "[1, 2]", "expected an object of named materials"},
        {"nothing in it", "{}", "expected an object of named materials"},
        {"a surface that is a number", R"({"grass": 1})", "\"grass\": expected an object"},
        {"a value missing", R"({"grass": {"friction": 0.6, "bounciness": 0}})",
         "\"grass\": \"rollingResistance\" is missing"},
        {"a value as text",
         R"({"sand": {"friction": "0.9", "bounciness": 0, "rollingResistance": 4}})",
         "\"sand\": \"friction\" must be a number of 0 or more"},
        {"a negative friction",
         R"({"sand": {"friction": -0.1, "bounciness": 0, "rollingResistance": 4}})",
         "\"sand\": \"friction\" must be a number of 0 or more"},
        {"a bounce above 1",
         R"({"rubber": {"friction": 0.9, "bounciness": 1.5, "rollingResistance": 1}})",
         "\"rubber\": \"bounciness\" must be a number from 0 to 1"},
        {"a rolling resistance beyond a float",
         R"({"ice": {"friction": 0.02, "bounciness": 0, "rollingResistance": 1e40}})",
         "\"ice\": \"rollingResistance\" must be a number of 0 or more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so the case without a file cannot find one left by another.
        TempFolder folder;
        std::string error;
        EXPECT_FALSE(LoadText(folder, c.text, &error));
        const std::string file = (folder / "surfaces.json").string();
        // Has to hold before the text is cut below, as substr throws when it starts past the end.
        ASSERT_TRUE(error.starts_with(file + ": ")) << error;
        if (std::string(c.problem) != "...") {
            // The 2 skips the ": " after the file's name, leaving the problem, which must match in
            // full.
            EXPECT_EQ(error.substr(file.size() + 2), c.problem);
        }
    }
}

TEST(PhysicsMaterials, AColliderTakesItsSurfaceFromItsWorldsTableAndAnUnknownNameIsLogged) {
    World world;
    PhysicsSystem& physics = PhysicsSystem::Install(world);
    PhysicsMaterials table;
    // The values are friction, bounciness and rolling resistance, in that order.
    table.Add("sand", {0.9f, 0.05f, 4.5f});
    physics.SetMaterials(table);
    // Makes a box whose own friction and bounciness differ from those of sand, so the numbers read
    // back tell which source was used.
    const auto box = [&](const char* name, const char* material) -> BoxCollider2D& {
        auto& collider = world.CreateObject(name).AddComponent<BoxCollider2D>();
        collider.friction = 0.3f;
        collider.bounciness = 0.1f;
        collider.material = material;
        // The fields are set after the component was added, so the shape is built again to take
        // them up.
        collider.Rebuild();
        return collider;
    };
    Log::Instance().Clear();
    const BoxCollider2D& sand = box("Bunker", "sand");
    // Read from the physics shape and not from the component, whose own fields still hold 0.3 and
    // 0.1.
    EXPECT_EQ(physics.physics().GetFriction(sand.shape()), 0.9f);
    EXPECT_EQ(physics.physics().GetBounciness(sand.shape()), 0.05f);
    EXPECT_FALSE(Log::Instance().Contains(
        "Collider on \"Bunker\" names no known material \"sand\"; its own friction and "
        "bounciness are used"));

    const BoxCollider2D& misspelt = box("Pista", "icee");
    // An unknown name is no error: the collider falls back on its own values and the log tells
    // which object is concerned.
    EXPECT_EQ(physics.physics().GetFriction(misspelt.shape()), 0.3f);
    EXPECT_EQ(physics.physics().GetBounciness(misspelt.shape()), 0.1f);
    EXPECT_TRUE(Log::Instance().Contains(
        "Collider on \"Pista\" names no known material \"icee\"; its own friction and "
        "bounciness are used"));
}

// The game's own table, as its holes were tuned: sand holds a ball, ice lets it slide.
TEST(PhysicsMaterials, TheGamesSurfacesSlowInTheirOrder) {
    std::string error;
    // Loads the game's real content file, so retuning a surface there can fail this test.
    const auto table = LoadPhysicsMaterials(
        DefaultContentRoot() / "content" / "settings" / "surfaces.json", &error);
    ASSERT_TRUE(table) << error;
    const PhysicsMaterial* grass = table->Find("grass");
    const PhysicsMaterial* sand = table->Find("sand");
    const PhysicsMaterial* ice = table->Find("ice");
    // Stops here if a surface is gone, before the pointers are read.
    ASSERT_TRUE(grass && sand && ice);
    // Grass is the unit the others are measured against: sand must resist more than twice as much,
    // and ice less than half as much.
    EXPECT_EQ(grass->rollingResistance, 1.0f);
    EXPECT_GT(sand->rollingResistance, 2.0f * grass->rollingResistance);
    EXPECT_LT(ice->rollingResistance, 0.5f * grass->rollingResistance);
    EXPECT_LT(ice->friction, grass->friction);
}

}  // namespace
