#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/support/AnimWorld.h"
#include "engine/content/Registry.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

using testing::AnimWorld;
using testing::CanvasScene;

Json Sliders() {
    const char* clip = R"({"states": [{"name": "Go", "clip": {"duration": 1, "tracks": [
        {"property": "localPosition.x", "keys": [[0, 0], [1, 10]]}]}}]})";
    return CanvasScene(std::string(R"([{"name": "Real", "components": [{"type": "Animator",
        "updateMode": "realtime", "controller": )") +
                       clip + R"(}]},
      {"name": "Game", "components": [{"type": "Animator", "controller": )" +
                       clip + "}]}]");
}

TEST(AnimatorTime, RealtimeAnimatorsMoveWhileTheGameIsPaused) {
    AnimWorld ui;
    ui.Load(Sliders());
    ui.world.time().timeScale = 0.0f;
    ui.Frames(30);
    EXPECT_NEAR(ui.Get("Canvas/Real").transform().localPosition().x, 5.0f, 1e-3f);
    EXPECT_EQ(ui.Get("Canvas/Game").transform().localPosition().x, 0.0f);
    ui.world.time().timeScale = 0.5f;
    ui.Frames(30);
    EXPECT_NEAR(ui.Get("Canvas/Real").transform().localPosition().x, 10.0f, 1e-3f);
    EXPECT_NEAR(ui.Get("Canvas/Game").transform().localPosition().x, 2.5f, 1e-3f);
}

// A state whose speed follows a parameter: a looping slide of 10 units a second at speed 1,
// played at the parameter's value each frame, backwards below 0 and wrapping round.
TEST(AnimatorTime, ASpeedParameterScalesAndReversesALoopingState) {
    struct Case {
        float value;
        int frames;
        float x;  // where the slide stands afterwards
    } cases[] = {
        {0.0f, 30, 0.0f},   // held
        {0.5f, 30, 2.5f},   // half speed
        {2.0f, 45, 5.0f},   // three quarters of a second at twice the speed: a loop and a half
        {-1.0f, 15, 7.5f},  // a quarter of a second backwards from 0 wraps to the end
    };
    for (const Case& c : cases) {
        AnimWorld ui;
        ui.Load(CanvasScene(R"([{"name": "Slide", "components": [{"type": "Animator",
            "controller": {"parameters": [{"name": "V", "type": "float", "default": 0}],
              "states": [{"name": "Go", "speedParameter": "V", "clip": {"duration": 1,
                "loop": true, "tracks": [{"property": "localPosition.x",
                  "keys": [[0, 0], [1, 10]]}]}}]}}]}])"));
        GameObject& slide = ui.Get("Canvas/Slide");
        ASSERT_TRUE(slide.GetComponent<Animator>()->SetFloat("V", c.value));
        ui.Frames(c.frames);
        EXPECT_NEAR(slide.transform().localPosition().x, c.x, 1e-3f) << "at " << c.value;
    }
}

// A track finds its object by path once; the object a search would find now is the one posed
// after it is renamed, moved under another parent, or destroyed and made again. Each change
// comes alone, after a frame, so that it is the one that must be noticed.
TEST(AnimatorTime, ATrackFollowsItsPathAsTheHierarchyChanges) {
    AnimWorld ui;
    ui.Load(CanvasScene(R"([{"name": "Mover", "components": [{"type": "Animator",
        "controller": {"states": [{"name": "Go", "clip": {"duration": 1, "loop": true,
          "tracks": [{"path": "Arm/Hand", "property": "localPosition.x",
            "keys": [[0, 1], [1, 1]]}]}}]}}],
        "children": [{"name": "Arm", "children": [{"name": "Hand"}]},
                     {"name": "Leg", "children": [{"name": "Foot"}]}]}])"));
    GameObject& mover = ui.Get("Canvas/Mover");
    GameObject& arm = ui.Get("Canvas/Mover/Arm");
    GameObject& leg = ui.Get("Canvas/Mover/Leg");
    GameObject& foot = ui.Get("Canvas/Mover/Leg/Foot");
    GameObject& loose = ui.world.CreateObject("Hand");
    ui.Frame();
    EXPECT_EQ(ui.Get("Canvas/Mover/Arm/Hand").transform().localPosition().x, 1.0f);

    struct Step {
        const char* what;
        std::function<void()> before;  // then a frame
        std::function<void()> change;  // alone before the frame that must pose `target`
        GameObject* target;
    } steps[] = {
        {"renamed in", [&] { arm.SetName("Shoulder"); }, [&] { leg.SetName("Arm"); }, nullptr},
        {"renamed", [] {}, [&] { foot.SetName("Hand"); }, &foot},
        {"moved in", [&] { foot.SetName("Toe"); }, [&] { loose.SetParent(&leg); }, &loose},
        {"made again", [&] { ui.world.Destroy(loose); }, [] {}, nullptr},
    };
    for (const Step& step : steps) {
        step.before();
        ui.Frame();
        step.change();
        if (step.target) {
            Transform& t = step.target->transform();
            t.SetLocalPosition({0.0f, t.localPosition().y, t.localPosition().z});
        }
        ui.Frame();
        EXPECT_EQ(mover.FindChild("Arm/Hand"), step.target) << step.what;
        if (step.target) {
            EXPECT_EQ(step.target->transform().localPosition().x, 1.0f) << step.what;
        }
    }
    // Made again where the destroyed one was.
    GameObject& again = ui.world.CreateObject("Hand", &leg);
    ui.Frame();
    EXPECT_EQ(again.transform().localPosition().x, 1.0f);
}

// Waits frame by frame for the fade's alpha to be exactly 1, as a closing transition does.
class FadeWatcher : public Behaviour {
  public:
    const char* TypeName() const override { return "FadeWatcher"; }
    Image* image = nullptr;
    long long doneFrame = -1;
    void Start() override { StartSequence(Watch()); }
    Sequence Watch() {
        co_await WaitUntil([this] { return image->color.a == 1.0f; });
        doneFrame = time().frameCount;
    }
};

TEST(AnimatorTime, FadesEndAtExactlyOne) {
    struct Case {
        const char* keys;
        const char* curve;
        const char* property;
        double dt;
    } cases[] = {
        {"[[0, 0], [0.35, 1]]", "linear", "color.a", 1.0 / 60},
        {"[[0, 0.1], [0.3, 1]]", "smooth", "color.a", 1.0 / 60},
        {"[[0, 0.3], [0.7, 0.999], [1.1, 1]]", "linear", "color.a", 1.0 / 144},
        {"[[0, 0.07], [0.5, 1]]", "linear", "canvasGroup.alpha", 1.0 / 30},
    };
    for (const Case& c : cases) {
        AnimWorld ui;
        ui.Load(CanvasScene(std::string(R"([{"name": "Fade", "components": [
            {"type": "Image", "color": [0, 0, 0, 0]}, {"type": "CanvasGroup"},
            {"type": "Animator", "updateMode": "realtime", "controller": {"states": [
              {"name": "In", "clip": {"tracks": [{"property": ")") +
                            c.property + R"(", "curve": ")" + c.curve + R"(", "keys": )" + c.keys +
                            "}]}}]}}]}]"));
        GameObject& fade = ui.Get("Canvas/Fade");
        Image& image = *fade.GetComponent<Image>();
        CanvasGroup& group = *fade.GetComponent<CanvasGroup>();
        const bool onGroup = std::string(c.property) == "canvasGroup.alpha";
        ui.world.time().timeScale = 0.0f;  // a paused game still closes
        for (int i = 0; i < 400; ++i)
            ui.Frame(c.dt);
        EXPECT_EQ(onGroup ? group.alpha : image.color.a, 1.0f) << c.keys;
    }
}

TEST(AnimatorTime, AClosingTransitionSeesAlphaOneRightAfterTheFadeEnds) {
    Registry::Instance().Type<FadeWatcher>("FadeWatcher");
    AnimWorld ui;
    ui.Load(CanvasScene(R"([{"name": "Fade", "components": [
        {"type": "Image", "color": [0, 0, 0, 0]}, {"type": "FadeWatcher"},
        {"type": "Animator", "controller": {"states": [{"name": "In", "clip": {"tracks": [
          {"property": "color.a", "keys": [[0, 0.1], [0.5, 1]]}]}}]}}]}])"));
    FadeWatcher& watcher = *ui.Get("Canvas/Fade").GetComponent<FadeWatcher>();
    watcher.image = ui.Get("Canvas/Fade").GetComponent<Image>();
    ui.Frames(60);
    // The clip reaches its end on frame 30 (0.5 s); the sequence checks after Update, so
    // it sees the new alpha on the frame after.
    EXPECT_GE(watcher.doneFrame, 30);
    EXPECT_LE(watcher.doneFrame, 32);
}

}  // namespace
}  // namespace engine
