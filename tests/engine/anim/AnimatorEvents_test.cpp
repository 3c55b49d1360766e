/*
 * Checks when animation events fire and how often. A scene puts an EventCounter beside an Animator
 * whose clip calls methods by name; each call adds to gFired, which the tests compare after
 * stepping AnimWorld by chosen frame times.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/anim/support/AnimWorld.h"
#include "engine/content/Registry.h"
#include "engine/core/Behaviour.h"

namespace engine {
namespace {

using testing::AnimWorld;
using testing::CanvasScene;

// Shared by all tests here, so SetUp must empty it before each one.
std::map<std::string, int> gFired;

// Counts the animation events that reach it by method name.
class EventCounter : public Behaviour {
  public:
    const char* TypeName() const override { return "EventCounter"; }
    static void Register() {
        auto t = Registry::Instance().Type<EventCounter>("EventCounter");
        for (const char* m : {"Start0", "Half", "End", "Tick"})
            t.Method(m, [m](EventCounter&) { ++gFired[m]; });
        // Leaves for another state in the middle of a pass.
        t.Method("Jump", [](EventCounter& c) {
            ++gFired["Jump"];
            // Changes the state from inside the animator's own event call, the case the last test
            // needs.
            c.gameObject().GetComponent<Animator>()->Play("Rest");
        });
    }
};

Json Scene(const std::string& clip) {
    return CanvasScene(R"([{"name": "Thing", "components": [{"type": "EventCounter"},
      {"type": "Animator", "controller": {"states": [{"name": "Play", "clip": )" +
                       clip + R"(}, {"name": "Rest"}]}}]}])");
}

class AnimatorEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        // Comes before any Load, since the scenes name this type and its methods.
        EventCounter::Register();
        gFired.clear();
    }
    AnimWorld ui;
};

TEST_F(AnimatorEvents, FireOnceAtTheirTimeAndAtTheEndOfTheClip) {
    ui.Load(Scene(R"({"duration": 1, "events": [{"time": 0, "method": "Start0"},
        {"time": 0.5, "method": "Half"}, {"time": 1, "method": "End"}]})"));
    ui.Frame();
    // Comparing the whole map also proves that no other event fired.
    EXPECT_EQ(gFired, (std::map<std::string, int>{{"Start0", 1}}));
    ui.Frames(28);  // 0.483 s
    EXPECT_EQ(gFired["Half"], 0);
    // Now 31 frames, 0.517 s. One frame more would land right on 0.5 and leave the result to
    // rounding.
    ui.Frames(2);
    EXPECT_EQ(gFired["Half"], 1);
    ui.Frames(100);
    EXPECT_EQ(gFired, (std::map<std::string, int>{{"Start0", 1}, {"Half", 1}, {"End", 1}}));
}

TEST_F(AnimatorEvents, AFrameThatJumpsOverAnEventStillFiresItOnce) {
    ui.Load(Scene(R"({"duration": 1, "events": [{"time": 0.5, "method": "Half"},
        {"time": 1, "method": "End"}]})"));
    ui.Frame(0.1);
    ui.Frame(0.8);  // from 0.1 to 0.9 in one step
    EXPECT_EQ(gFired["Half"], 1);
    EXPECT_EQ(gFired["End"], 0);
    // The clip does not loop, so neither long step may fire an event again.
    ui.Frame(5.0);  // far past the end
    ui.Frame(5.0);
    EXPECT_EQ(gFired["Half"], 1);
    EXPECT_EQ(gFired["End"], 1);
}

TEST_F(AnimatorEvents, ALoopingClipFiresOncePerPass) {
    ui.Load(
        Scene(R"({"duration": 0.5, "loop": true, "events": [{"time": 0.25, "method": "Tick"}]})"));
    ui.Frame(0.2);
    EXPECT_EQ(gFired["Tick"], 0);
    ui.Frame(0.1);  // 0.3
    EXPECT_EQ(gFired["Tick"], 1);
    ui.Frame(1.0);  // 1.3: crosses 0.75 and 1.25
    EXPECT_EQ(gFired["Tick"], 3);
    for (int i = 0; i < 120; ++i)
        ui.Frame();  // two more seconds: four passes
    // From 1.3 to 3.3 s the clip crosses 1.75, 2.25, 2.75 and 3.25, and 3 + 4 = 7.
    EXPECT_EQ(gFired["Tick"], 7);
}

TEST_F(AnimatorEvents, LeavingTheStateFromAnEventDropsTheRestOfThePass) {
    ui.Load(Scene(R"({"duration": 1, "events": [{"time": 0.2, "method": "Jump"},
        {"time": 0.4, "method": "Half"}]})"));
    ui.Frame(0.5);  // both due in this frame
    EXPECT_EQ(gFired["Jump"], 1);
    // Half was due at 0.4, but Jump at 0.2 had already left the state.
    EXPECT_EQ(gFired["Half"], 0);
    EXPECT_EQ(ui.AnimatorOf("Canvas/Thing").currentStateName(), "Rest");
}

}  // namespace
}  // namespace engine
