/*
 * Checks that scene and prefab files become live objects in a World, and that bad ones are
 * refused. Each test gets a temporary content tree with one prefab, adds the scene files it needs,
 * then loads through a World whose scene loader calls SceneFiles, or calls SceneFiles directly. A
 * test component records what the content set and whether it woke. Its type has to be in the
 * shared Registry before content naming it is built, which SetUp sees to.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/content/Registry.h"
#include "engine/content/SceneFiles.h"
#include "engine/core/Behaviour.h"
#include "engine/platform/support/TempFolder.h"

using namespace engine;

namespace {

// A fixture type with a field of each kind content can preset.
class Probe : public Behaviour {
  public:
    const char* TypeName() const override { return "Probe"; }
    int count = 0;
    float speed = 1.0f;
    bool flag = false;
    std::string label;
    Vec3 where;
    Color tint;
    GameObject* buddy = nullptr;
    // Counts Awake calls. It is not registered below, so content cannot set it and a value of 1
    // can only come from waking.
    int woke = 0;
    void Awake() override { ++woke; }
};

void RegisterProbe() {
    // The initialiser of a static local runs once, so the type is registered a single time
    // although SetUp calls this for each test in the process.
    static bool done = [] {
        Registry::Instance()
            .Type<Probe>("Probe")
            .Field("count", &Probe::count)
            .Field("speed", &Probe::speed)
            .Field("flag", &Probe::flag)
            .Field("label", &Probe::label)
            .Field("where", &Probe::where)
            .Field("tint", &Probe::tint)
            .Field("buddy", &Probe::buddy);
        return true;
    }();
    (void)done;
}

class SceneFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterProbe();
        // One folder per test: ctest runs the tests of this fixture side by side, and other
        // test runs may run at the same time.
        std::filesystem::create_directories(root_ / "content" / "scenes");
        std::filesystem::create_directories(root_ / "content" / "prefabs");
        // The tests below look for the root's count of 1 and the child's label "knob", or for an
        // override replacing them.
        Write("prefabs/Widget.json",
              R"({"root": {"name": "Widget", "components": [{"type": "Probe", "count": 1}],
            "children": [{"name": "Knob", "position": [1, 2], "components": [{"type": "Probe", "label": "knob"}]}]}})");
    }
    void Write(const std::string& file, const std::string& text) {
        std::ofstream(root_ / "content" / file) << text;
    }
    const testing_support::TempFolder scratch_;
    const std::filesystem::path& root_ = scratch_.Path();
};

// A refers to W/Knob, which is listed after it and comes from a prefab, so the reference can be
// resolved only once the later object exists.
TEST_F(SceneFilesTest, BuildsObjectsFieldsPrefabsOverridesAndReferences) {
    Write("scenes/Main.json", R"({"objects": [
        {"name": "A", "tag": "Player", "position": [1, 2, 3], "rotation": 45, "scale": [2, 2],
         "components": [{"type": "Probe", "count": 7, "speed": 2.5, "flag": true, "label": "hi",
                         "where": [4, 5, 6], "tint": "#ff000080", "buddy": {"ref": "W/Knob"}}]},
        {"prefab": "Widget", "name": "W", "position": [10, 0],
         "overrides": {"Knob": {"active": false, "set": {"Probe": {"label": "changed"}}}}}]})");
    World world;
    SceneFiles files(root_);
    // Captures files by reference, so files has to outlive each load made through this world.
    world.SetSceneLoader([&](World& w, const std::string& name) { files.BuildScene(w, name); });
    world.LoadSceneNow("Main");

    GameObject* a = world.Find("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->tag(), "Player");
    EXPECT_EQ(a->transform().localPosition(), (Vec3{1, 2, 3}));
    EXPECT_FLOAT_EQ(a->transform().localRotation(), 45);
    // The scene gives two numbers for the scale; z is then 1, not 0.
    EXPECT_EQ(a->transform().localScale(), (Vec3{2, 2, 1}));
    auto* probe = a->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 7);
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->label, "hi");
    EXPECT_EQ(probe->where, (Vec3{4, 5, 6}));
    // The last two digits of #ff000080 are alpha: 0x80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(probe->tint.a, 128 / 255.0f, 1e-5f);
    EXPECT_EQ(probe->woke, 1);

    GameObject* w = world.Find("W");
    ASSERT_NE(w, nullptr);
    // The override names only Knob, so the root keeps the prefab's count.
    EXPECT_EQ(w->GetComponent<Probe>()->count, 1);
    GameObject* knob = w->child(0);
    ASSERT_NE(knob, nullptr);
    EXPECT_FALSE(knob->activeSelf());
    EXPECT_EQ(knob->GetComponent<Probe>()->label, "changed");
    EXPECT_EQ(knob->GetComponent<Probe>()->woke, 0);  // inactive objects do not wake
    EXPECT_EQ(probe->buddy, knob);                    // references reach inactive objects too
    EXPECT_EQ(Registry::Instance().Inspect(*probe)["buddy"]["ref"], "W/Knob");
}

TEST_F(SceneFilesTest, BadContentNamesFileAndPlaceAndLoadsNothing) {
    struct Case {
        const char* scene;
        const char* expected;  // part of the message
    };
    // Most cases are valid JSON with one wrong name, type or reference. The last is cut off in the
    // middle, so its place is a line and column instead of an object path.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "unknown component type \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "cuont": 1}]}]})",
         "components[0](Probe).cuont: unknown field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": "many"}]}]})",
         "expected an integer"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "buddy": {"ref": "Ghost"}}]}]})",
         "unknown object \"Ghost\""},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "objects[0].colour: unknown key"},
        {R"({"objects": [{"prefab": "Missing"}]})", "unknown prefab \"Missing\""},
        {R"({"objects": [{"prefab": "Widget", "overrides": {"Nob": {"active": false}}}]})",
         "has no object \"Nob\""},
        {R"({"objects": [{"prefab": "../secret"}]})", "bad prefab name"},
        {R"({"objects": [{"name": "A",)", "line 1, column"},
    };
    for (const Case& c : cases) {
        Write("scenes/Bad.json", c.scene);
        World world;
        SceneFiles files(root_);
        world.SetSceneLoader([&](World& w, const std::string& name) { files.BuildScene(w, name); });
        try {
            world.LoadSceneNow("Bad");
            ADD_FAILURE() << "loaded " << c.scene;
        } catch (const ContentError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("content/scenes/Bad.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
        }
        // Holds for late failures too: in the Ghost case object A is valid apart from its
        // reference, yet it must not stay in the world.
        EXPECT_TRUE(world.objects().empty()) << c.scene;
    }
}

TEST_F(SceneFilesTest, ScenesAreLookedUpOnlyInsideTheirFolders) {
    SceneFiles files(root_);
    // SetUp wrote that prefab, so the path leads to a real file; false means the name is refused,
    // not that nothing is there.
    EXPECT_FALSE(files.SceneExists("../prefabs/Widget"));
    EXPECT_FALSE(files.SceneExists(""));
    Write("scenes/Here.json", R"({"objects": []})");
    EXPECT_TRUE(files.SceneExists("Here"));
}

TEST_F(SceneFilesTest, InstantiatedPrefabsWakeAtOnce) {
    World world;
    SceneFiles files(root_);
    GameObject& w = files.Instantiate(world, "Widget");
    // Neither a scene load nor a frame step has run, so Awake must have been called inside
    // Instantiate.
    EXPECT_EQ(w.GetComponent<Probe>()->woke, 1);
    EXPECT_EQ(w.child(0)->GetComponent<Probe>()->label, "knob");
}

}  // namespace
