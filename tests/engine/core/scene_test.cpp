/*
 * Exercises scene loading in a World through a loader that builds staged objects. LoadScene only
 * records a request, which EndFrame carries out, while LoadSceneNow acts at once. The tests follow
 * one object that outlives loads, a load that throws halfway, and the physics clock that restarts
 * with each scene. Keeper holds its single instance in a static pointer, which must be null again
 * before the next test uses it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

using namespace engine;

namespace {

// The single-instance pattern: the first to wake stays for good, later copies leave.
class Keeper : public Behaviour {
  public:
    static inline GameObject* _instantiate = nullptr;
    const char* TypeName() const override { return "Keeper"; }
    void Awake() override {
        if (_instantiate == nullptr) {
            _instantiate = &gameObject();
            gameObject().DontDestroyOnLoad();
        } else {
            // The copy leaves the pointer alone, so the first instance stays the known one while
            // this object is removed.
            Destroy(gameObject());
        }
    }
    void Update() override { ++updates; }
    void OnDestroy() override {
        // A later copy is destroyed as well, and it must not clear the pointer that still names
        // the first instance.
        if (_instantiate == &gameObject()) _instantiate = nullptr;
    }
    int value = 0;
    int updates = 0;
};

class Counter : public Behaviour {
  public:
    const char* TypeName() const override { return "Counter"; }
};

// Each scene brings its own Keeper, so loading a second scene creates a duplicate that has to
// remove itself in Awake.
void BuildScene(World& w, const std::string& name) {
    GameObject& keeper = w.CreateStagedObject("Keeper");
    keeper.AddComponent<Keeper>();
    GameObject& level = w.CreateStagedObject(name);
    level.AddComponent<Counter>();
}

TEST(Scenes, SingleInstanceSurvivesLoadsAndLaterCopiesRemoveThemselves) {
    {
        // The inner block destroys the world before the static pointer is checked below.
        World world;
        world.SetSceneLoader(BuildScene);
        world.LoadSceneNow("One");
        Keeper* first = world.FindObjectOfType<Keeper>();
        ASSERT_NE(first, nullptr);
        // A value that no newly built Keeper has, so finding it after the load shows that the same
        // component survived.
        first->value = 170;
        world.LoadScene("Two");
        world.Step(Time::kHeadlessFrameStep);
        world.EndFrame();
        EXPECT_EQ(world.activeSceneName(), "Two");
        EXPECT_NE(world.Find("Two"), nullptr);
        EXPECT_EQ(world.Find("One"), nullptr);
        auto keepers = world.FindObjectsOfType<Keeper>();
        ASSERT_EQ(keepers.size(), 1u);
        EXPECT_EQ(keepers[0], first);
        EXPECT_EQ(first->value, 170);
        world.Step(Time::kHeadlessFrameStep);
        world.EndFrame();
        // Counts objects by name, not components, to show that the copy's whole GameObject has
        // gone after one more frame.
        std::size_t keeperObjects = 0;
        for (const auto& o : world.objects())
            keeperObjects += o->name() == "Keeper";
        EXPECT_EQ(keeperObjects, 1u);
    }
    // The world's end releases the single instance too.
    EXPECT_EQ(Keeper::_instantiate, nullptr);
}

TEST(Scenes, ASingleInstanceInsideASceneTreeLeavesItToSurvive) {
    World world;
    world.SetSceneLoader([](World& w, const std::string& name) {
        GameObject& level = w.CreateStagedObject(name);
        level.transform().SetLocalPosition({3, 4, 0});
        GameObject& keeper = w.CreateStagedObject("Keeper", &level);
        // A local offset of 1 under a parent at x = 3 gives world x = 4. The keeper must keep that
        // position when it leaves the tree, although its parent is then null.
        keeper.transform().SetLocalPosition({1, 0, 0});
        keeper.AddComponent<Keeper>();
    });
    world.LoadSceneNow("One");
    GameObject* keeper = world.Find("Keeper");
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->parent(), nullptr);
    EXPECT_NEAR(keeper->transform().position().x, 4.0f, 1e-5f);
    world.LoadSceneNow("Two");
    EXPECT_EQ(world.Find("One"), nullptr);
    EXPECT_EQ(world.Find("Keeper"), keeper);
}

TEST(Scenes, LoadHappensAtEndOfFrameAndLastRequestWins) {
    World world;
    world.SetSceneLoader(BuildScene);
    world.LoadSceneNow("One");
    world.LoadScene("Two");
    world.LoadScene("Three");
    world.Step(Time::kHeadlessFrameStep);
    // Step alone must not switch scenes; the older of the two requests is never loaded.
    EXPECT_EQ(world.activeSceneName(), "One");
    world.EndFrame();
    EXPECT_EQ(world.activeSceneName(), "Three");
    EXPECT_NE(world.Find("Three"), nullptr);
}

TEST(Scenes, AFailedLoadLeavesTheCurrentSceneWhole) {
    World world;
    world.SetSceneLoader([](World& w, const std::string& name) {
        if (name == "Bad") {
            // Something is staged before the throw, so the test can see that a half-built scene is
            // dropped and does not join the current one.
            w.CreateStagedObject("HalfBuilt");
            throw std::runtime_error("Bad.json: broken");
        }
        BuildScene(w, name);
    });
    world.LoadSceneNow("One");
    EXPECT_THROW(world.LoadSceneNow("Bad"), std::runtime_error);
    EXPECT_NE(world.Find("One"), nullptr);
    EXPECT_EQ(world.Find("HalfBuilt"), nullptr);
    EXPECT_EQ(world.activeSceneName(), "One");
}

// Which frames of a scene take a physics step, counted from its load.
std::vector<std::int64_t> StepsAfterLoad(World& world) {
    std::vector<std::int64_t> steps;
    // Twelve frames of 1/60 s last 0.2 s, which holds ten physics steps of 1/50 s, so the uneven
    // pattern is seen twice.
    for (int frame = 0; frame < 12; ++frame) {
        const std::int64_t before = world.time().fixedStepCount;
        world.Step(Time::kHeadlessFrameStep);
        world.EndFrame();
        steps.push_back(world.time().fixedStepCount - before);
    }
    return steps;
}

// Frames (1/60 s) and physics steps (1/50 s) fall in and out of step; a scene starts its
// physics clock afresh, so a recorded hole plays the same whatever frame it was loaded on.
TEST(Scenes, ASceneTakesItsPhysicsStepsOnTheSameFramesWhicheverFrameItLoadsOn) {
    World fresh;
    fresh.SetSceneLoader(BuildScene);
    fresh.LoadSceneNow("Hole");
    const std::vector<std::int64_t> expected = StepsAfterLoad(fresh);
    // With the frame that performs the load, the scene starts after 1 to 6 frames. Six frames last
    // 0.1 s, exactly five physics steps, so these cover each offset between the two clocks.
    for (int idle = 0; idle < 6; ++idle) {
        World world;
        world.SetSceneLoader(BuildScene);
        world.LoadSceneNow("Menu");
        for (int frame = 0; frame < idle; ++frame) {
            world.Step(Time::kHeadlessFrameStep);
            world.EndFrame();
        }
        world.LoadScene("Hole");
        world.Step(Time::kHeadlessFrameStep);
        world.EndFrame();
        EXPECT_EQ(StepsAfterLoad(world), expected) << "loaded after " << idle + 1 << " frames";
    }
}

}  // namespace
