#include <gtest/gtest.h>

#include "engine/anim/support/AnimWorld.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using testing::AnimWorld;
using testing::CanvasScene;

// A panel window: hidden at scale 0, grows in with its title fading in while "Iniciar" is
// true, shrinks away when it goes false.
const char* kWindow = R"([{"name": "Window", "components": [{"type": "RectTransform"},
  {"type": "Animator", "updateMode": "realtime", "controller": {
    "parameters": [{"name": "Iniciar", "type": "bool", "default": false}],
    "states": [
      {"name": "Hidden", "clip": {"tracks": [{"property": "localScale.xy", "keys": [[0, 0]]}]}},
      {"name": "Enter", "clip": {"duration": 0.25, "tracks": [
        {"property": "localScale.xy", "curve": "smooth", "keys": [[0, 0], [0.25, 1]]},
        {"path": "Title", "property": "color.a", "keys": [[0, 0.1], [0.25, 1]]}]}},
      {"name": "Leave", "clip": {"tracks": [
        {"property": "localScale.xy", "keys": [[0, 1], [0.2, 0]]}]}}],
    "transitions": [
      {"from": "Hidden", "to": "Enter", "conditions": [{"param": "Iniciar", "value": true}]},
      {"from": "Enter", "to": "Leave", "conditions": [{"param": "Iniciar", "value": false}]},
      {"from": "Leave", "to": "Enter", "conditions": [{"param": "Iniciar", "op": "==", "value": true}]}]}}],
  "children": [{"name": "Title", "components": [{"type": "Text", "text": "PAUSE"}]}]}])";

class WindowAnimation : public ::testing::Test {
  protected:
    void SetUp() override {
        ui.Load(CanvasScene(kWindow));
        window = &ui.Get("Canvas/Window");
        animator = &ui.AnimatorOf("Canvas/Window");
        title = ui.Get("Canvas/Window/Title").GetComponent<Text>();
    }
    float scale() const { return window->transform().localScale().x; }
    AnimWorld ui;
    GameObject* window = nullptr;
    Animator* animator = nullptr;
    Text* title = nullptr;
};

TEST_F(WindowAnimation, BoolParameterPlaysTheEnterClipThenTheLeaveClip) {
    ui.Frames(5);
    EXPECT_EQ(animator->currentStateName(), "Hidden");
    EXPECT_EQ(scale(), 0.0f);

    ASSERT_TRUE(animator->SetBool("Iniciar", true));
    ui.Frame();  // set during a frame, seen by the animator of the same frame
    EXPECT_EQ(animator->currentStateName(), "Enter");
    EXPECT_GT(scale(), 0.0f);
    EXPECT_LT(scale(), 0.1f);
    ui.Frames(20);
    EXPECT_EQ(animator->currentStateName(), "Enter");
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_EQ(window->transform().localScale().y, 1.0f);
    EXPECT_EQ(title->color.a, 1.0f);

    animator->SetBool("Iniciar", false);
    ui.Frame();
    EXPECT_EQ(animator->currentStateName(), "Leave");
    EXPECT_LT(scale(), 1.0f);
    ui.Frames(6);  // 0.117 s of 0.2
    EXPECT_GT(scale(), 0.0f);
    ui.Frames(10);
    EXPECT_EQ(scale(), 0.0f);

    // And in again from the leave state.
    animator->SetBool("Iniciar", true);
    ui.Frames(20);
    EXPECT_EQ(animator->currentStateName(), "Enter");
    EXPECT_EQ(scale(), 1.0f);
}

TEST_F(WindowAnimation, ADisabledAnimatorKeepsItsPose) {
    animator->SetBool("Iniciar", true);
    ui.Frames(8);
    const float held = scale();
    const double time = animator->stateTime();
    ASSERT_GT(held, 0.0f);
    ASSERT_LT(held, 1.0f);
    animator->SetEnabled(false);
    ui.Frames(30);
    EXPECT_EQ(scale(), held);
    EXPECT_EQ(animator->stateTime(), time);
    animator->SetBool("Iniciar", false);  // no transition while off
    ui.Frames(3);
    EXPECT_EQ(animator->currentStateName(), "Enter");
    EXPECT_EQ(scale(), held);
    // Switched on again it goes on from where it stood.
    animator->SetEnabled(true);
    ui.Frame();
    EXPECT_EQ(animator->currentStateName(), "Leave");
}

TEST_F(WindowAnimation, SwitchingTheObjectOffStartsItAfreshWhenBack) {
    animator->SetBool("Iniciar", true);
    ui.Frames(30);
    window->SetActive(false);
    EXPECT_FALSE(animator->GetBool("Iniciar"));
    EXPECT_EQ(animator->currentStateName(), "");
    // A parameter set while the object is off is kept for its return.
    animator->SetBool("Iniciar", true);
    window->SetActive(true);
    ui.Frame();
    EXPECT_EQ(animator->currentStateName(), "Enter");
    EXPECT_LT(scale(), 0.1f);

    // Unless it keeps its state on purpose.
    ui.Frames(30);
    animator->keepStateWhenInactive = true;
    window->SetActive(false);
    window->SetActive(true);
    EXPECT_TRUE(animator->GetBool("Iniciar"));
    ui.Frame();
    EXPECT_EQ(scale(), 1.0f);
}

// A golfer: an idle loop, a swing on a trigger from any state that returns by exit time,
// and a celebration while an int is above 2.
const char* kGolfer = R"([{"name": "Golfer", "components": [{"type": "RectTransform"},
  {"type": "Animator", "controller": {
    "parameters": [{"name": "Golpe", "type": "trigger"}, {"name": "Nivel", "type": "int"},
                   {"name": "Fuerza", "type": "float", "default": 0.5}],
    "clips": {"Loop": {"duration": 1, "loop": true, "tracks": [
      {"property": "localRotation", "keys": [[0, 0], [0.5, 10], [1, 0]]}]}},
    "states": [{"name": "Idle", "clip": "Loop"},
               {"name": "Swing", "clip": {"duration": 0.2, "tracks": [
                 {"property": "localRotation", "keys": [[0, 0], [0.2, -90]]}]}},
               {"name": "Happy", "clip": "Loop", "speed": 2},
               {"name": "Strong"}],
    "transitions": [
      {"from": "any", "to": "Swing", "conditions": [{"param": "Golpe"}]},
      {"from": "Swing", "to": "Idle"},
      {"from": "Idle", "to": "Happy", "conditions": [{"param": "Nivel", "op": ">", "value": 2}]},
      {"from": "Happy", "to": "Idle", "conditions": [{"param": "Nivel", "op": "<", "value": 3}]},
      {"from": "Idle", "to": "Strong", "exitTime": 0.5,
       "conditions": [{"param": "Fuerza", "op": ">", "value": 0.9}]}]}}]}])";

TEST(AnimatorTransitions, TriggersIntsFloatsAndExitTimes) {
    AnimWorld ui;
    ui.Load(CanvasScene(kGolfer));
    Animator& a = ui.AnimatorOf("Canvas/Golfer");
    ui.Frame();
    EXPECT_EQ(a.currentStateName(), "Idle");

    // The trigger fires once: the swing plays to its end and returns to idle for good.
    ASSERT_TRUE(a.SetTrigger("Golpe"));
    ui.Frame();
    EXPECT_EQ(a.currentStateName(), "Swing");
    ui.Frames(13);  // 0.217 s: past the end, the exit-time transition fires
    EXPECT_EQ(a.currentStateName(), "Idle");
    ui.Frames(30);
    EXPECT_EQ(a.currentStateName(), "Idle");

    // An int above 2 and back.
    a.SetInt("Nivel", 3);
    ui.Frame();
    EXPECT_EQ(a.currentStateName(), "Happy");
    a.SetInt("Nivel", 2);
    ui.Frame();
    EXPECT_EQ(a.currentStateName(), "Idle");

    // The float condition waits for half of the idle loop.
    a.SetFloat("Fuerza", 1.0f);
    ui.Frames(20);
    EXPECT_EQ(a.currentStateName(), "Idle");
    ui.Frames(15);
    EXPECT_EQ(a.currentStateName(), "Strong");

    // Names of the wrong type or unknown change nothing.
    EXPECT_FALSE(a.SetBool("Nivel", true));
    EXPECT_FALSE(a.SetInt("Nada", 1));
    EXPECT_EQ(a.GetInt("Nivel"), 2);
    EXPECT_FALSE(a.Play("Nowhere"));
    EXPECT_TRUE(a.Play("Swing", 0.5f));
    EXPECT_EQ(a.currentStateName(), "Swing");
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
}

TEST(AnimatorTransitions, ActiveTracksSwitchChildrenAndStep) {
    AnimWorld ui;
    ui.Load(CanvasScene(R"([{"name": "Panel", "components": [{"type": "Animator",
      "controller": {"states": [{"name": "Show", "clip": {"tracks": [
        {"path": "Star", "property": "active", "keys": [[0, false], [0.5, true]]}]}}]}}],
      "children": [{"name": "Star", "active": false}]}])"));
    GameObject& star = ui.Get("Canvas/Panel/Star");
    ui.Frames(29);  // 0.483 s
    EXPECT_FALSE(star.activeSelf());
    ui.Frames(2);
    EXPECT_TRUE(star.activeSelf());
}

TEST(AnimatorTransitions, ControllersBuiltInCodeAreCheckedBeforeUse) {
    AnimWorld ui;
    Animator& a = ui.world.CreateObject("A").AddComponent<Animator>();
    auto c = std::make_shared<AnimatorController>();
    c->states.push_back({"Only", std::make_shared<AnimationClip>(), 1.0f});
    AnimatorTransition t;
    t.conditions.push_back({3, AnimatorCondition::Op::Equal, 1.0f});  // there is no parameter 3
    c->transitions.push_back(t);
    a.SetController(c);
    EXPECT_EQ(a.controller(), nullptr);
    ui.Frame();  // and nothing runs
    c->transitions.clear();
    a.SetController(c);
    ui.Frame();
    EXPECT_EQ(a.currentStateName(), "Only");
}

}  // namespace
}  // namespace engine
