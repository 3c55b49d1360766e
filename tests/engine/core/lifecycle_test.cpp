/*
 * Checks when a component's hooks run as its object is created, switched, disabled and destroyed,
 * and how finds and transforms follow the object tree. A recording component logs its one-off
 * hooks and counts the per-frame ones, while a helper drives the world frame by frame. Waking
 * happens inside AddComponent or SetActive, Start waits for a frame, and EndFrame completes a
 * destruction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

using namespace engine;

namespace {

// Records every hook it receives, so tests can assert order and counts.
class Recorder : public Behaviour {
  public:
    // The log is borrowed and must outlive the component. Tests declare it before the World, so it
    // is destroyed after it and can still take an OnDestroy from the world's end.
    explicit Recorder(std::vector<std::string>* log, std::string label = "r")
        : log_(log), label_(std::move(label)) {}
    const char* TypeName() const override { return "Recorder"; }
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void OnDisable() override { Add("OnDisable"); }
    void Start() override { Add("Start"); }
    // Per-frame hooks are counted, not logged, so a test can compare the whole log with a short
    // list however many frames it ran.
    void FixedUpdate() override { ++fixedUpdates; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
    void OnDestroy() override { Add("OnDestroy"); }

    int fixedUpdates = 0;
    int updates = 0;
    int lateUpdates = 0;

  private:
    void Add(const char* hook) { log_->push_back(label_ + "." + hook); }
    std::vector<std::string>* log_;
    std::string label_;
};

// Step runs the frame's hooks and EndFrame the deferred work, such as freeing destroyed objects,
// so both are needed for a whole frame.
void RunFrames(World& world, int frames, double dt = Time::kHeadlessFrameStep) {
    for (int i = 0; i < frames; ++i) {
        world.Step(dt);
        world.EndFrame();
    }
}

TEST(Lifecycle, HooksRunInOrderOnceEach) {
    std::vector<std::string> log;
    World world;
    GameObject& o = world.CreateObject("A");
    auto& r = o.AddComponent<Recorder>(&log);
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    RunFrames(world, 60);  // one second
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start"}));
    EXPECT_EQ(r.updates, 60);
    EXPECT_EQ(r.lateUpdates, 60);
    EXPECT_EQ(r.fixedUpdates, 50);  // 1 s of game time in 0.02 s steps
}

TEST(Lifecycle, TimeScaleZeroStopsFixedStepsButNotFrames) {
    std::vector<std::string> log;
    World world;
    auto& r = world.CreateObject("A").AddComponent<Recorder>(&log);
    world.time().timeScale = 0.0f;
    RunFrames(world, 120);
    EXPECT_EQ(r.updates, 120);
    EXPECT_EQ(r.fixedUpdates, 0);
    EXPECT_DOUBLE_EQ(world.time().gameTime, 0.0);
    // Real time ignores the scale: 120 frames of 1/60 s add up to 2 s, give or take rounding.
    EXPECT_NEAR(world.time().realTime, 2.0, 1e-9);
}

TEST(Lifecycle, InactiveObjectsGetNoCallbacksAndWakeWhenFirstActive) {
    std::vector<std::string> log;
    World world;
    GameObject& parent = world.CreateObject("Parent");
    // Switched off before the child exists, so AddComponent wakes nothing.
    parent.SetActive(false);
    GameObject& child = world.CreateObject("Child", &parent);
    auto& r = child.AddComponent<Recorder>(&log);
    RunFrames(world, 5);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(r.updates, 0);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());

    parent.SetActive(true);
    // SetActive runs the child's hooks itself, without a Step. No frame follows, so Start stays
    // out of the log.
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(log,
              (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable"}));
}

TEST(Lifecycle, DisabledComponentWakesButIsNotUpdated) {
    std::vector<std::string> log;
    World world;
    GameObject& o = world.CreateObject("A");
    // On an active object AddComponent would run Awake and OnEnable at once, before the component
    // could be disabled.
    o.SetActive(false);
    auto& r = o.AddComponent<Recorder>(&log);
    r.SetEnabled(false);
    o.SetActive(true);
    RunFrames(world, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake"}));
    EXPECT_EQ(r.updates, 0);
    r.SetEnabled(true);
    RunFrames(world, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start"}));
    EXPECT_EQ(r.updates, 1);
}

TEST(Lifecycle, DestroyIsDeferredAndFinal) {
    std::vector<std::string> log;
    World world;
    GameObject& o = world.CreateObject("A");
    GameObject& kid = world.CreateObject("Kid", &o);
    auto& r = o.AddComponent<Recorder>(&log, "a");
    kid.AddComponent<Recorder>(&log, "kid");
    RunFrames(world, 1);
    log.clear();
    // Destroying the parent takes the child along, and the parent's hooks come first in the log.
    // The references stay usable until EndFrame frees the objects.
    world.Destroy(o);
    EXPECT_EQ(world.Find("A"), nullptr);  // gone from searches at once
    int updatesBefore = r.updates;
    world.Step(Time::kHeadlessFrameStep);
    EXPECT_EQ(r.updates, updatesBefore);  // never called again
    world.EndFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy", "kid.OnDisable",
                                             "kid.OnDestroy"}));
    EXPECT_TRUE(world.objects().empty());
}

TEST(Finding, ByNamePathTypeAndChildPosition) {
    std::vector<std::string> log;
    World world;
    GameObject& canvas = world.CreateObject("Canvas");
    GameObject& panel = world.CreateObject("Panel", &canvas);
    GameObject& button = world.CreateObject("Button", &panel);
    button.AddComponent<Recorder>(&log);
    EXPECT_EQ(world.Find("Button"), &button);
    EXPECT_EQ(world.Find("Canvas/Panel/Button"), &button);
    EXPECT_EQ(world.Find("Nothing"), nullptr);
    EXPECT_EQ(canvas.child(0), &panel);
    EXPECT_EQ(canvas.child(1), nullptr);
    EXPECT_EQ(button.parent(), &panel);
    EXPECT_NE(world.FindObjectOfType<Recorder>(), nullptr);
    // The button's own flag is still on; an inactive ancestor is enough to hide it from finds by
    // name and by type.
    panel.SetActive(false);
    EXPECT_EQ(world.Find("Button"), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
}

TEST(TransformTest, WorldAndLocalFollowParents) {
    World world;
    GameObject& parent = world.CreateObject("P");
    GameObject& child = world.CreateObject("C", &parent);
    parent.transform().SetLocalPosition({10, 0, 5});
    parent.transform().SetLocalRotation(90);
    parent.transform().SetLocalScale({2, 2, 1});
    // Scaled by 2 this is (2, 0), turned by 90 degrees (0, 2), and moved by the parent (10, 2).
    // Depth is 1 * 1 + 5 = 6.
    child.transform().SetLocalPosition({1, 0, 1});
    Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 6, 1e-5);
    // Sets a world position, so the parent's transform has to be undone to get the local one, here
    // (0, 5, -5). The child has no turn of its own: its 90 degrees are the parent's.
    child.transform().SetPosition({0, 0, 0});
    Vec3 back = child.transform().position();
    EXPECT_NEAR(back.x, 0, 1e-5);
    EXPECT_NEAR(back.y, 0, 1e-5);
    EXPECT_NEAR(child.transform().rotation(), 90, 1e-5);
    child.transform().SetRight({-1, 0});
    EXPECT_NEAR(child.transform().right().x, -1, 1e-5);
}

}  // namespace
