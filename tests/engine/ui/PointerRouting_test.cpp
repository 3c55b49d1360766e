#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Registry.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/support/UiWorld.h"

namespace engine {
namespace {

using testing::UiWorld;

std::vector<std::string> gCalls;

// Records the pointer methods content binds to it, as "Object:method".
class PressRecorder : public Behaviour {
  public:
    const char* TypeName() const override { return "PressRecorder"; }
    void Down() { gCalls.push_back(gameObject().name() + ":down"); }
    void Up() { gCalls.push_back(gameObject().name() + ":up"); }
    // Hides its own object, as panels do when a close button acts.
    void HideSelf() {
        gCalls.push_back(gameObject().name() + ":hide");
        gameObject().SetActive(false);
    }
    static void Register() {
        Registry::Instance()
            .Type<PressRecorder>("PressRecorder")
            .Method("Down", &PressRecorder::Down)
            .Method("Up", &PressRecorder::Up)
            .Method("HideSelf", &PressRecorder::HideSelf);
    }
};

// "Button" and "Other" sit side by side; "Blocker" (no pointer events) covers "Covered".
// "Proxy" forwards its presses to "Button" by reference.
const char* kButtons = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
  "children": [
    {"name": "Button", "components": [
      {"type": "RectTransform", "anchoredPosition": [-200, 0], "sizeDelta": [200, 100]},
      {"type": "Image"}, {"type": "PressRecorder"},
      {"type": "PointerEvents", "down": ["Down"], "up": ["Up"]}],
     "children": [{"name": "Icon", "components": [{"type": "RectTransform", "stretch": true},
                  {"type": "Image", "raycastTarget": false}]}]},
    {"name": "Other", "components": [
      {"type": "RectTransform", "anchoredPosition": [200, 0], "sizeDelta": [200, 100]},
      {"type": "Image"}, {"type": "PressRecorder"},
      {"type": "PointerEvents", "down": ["Down"], "up": ["Up"]}]},
    {"name": "Covered", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 300], "sizeDelta": [200, 100]},
      {"type": "Image"}, {"type": "PressRecorder"},
      {"type": "PointerEvents", "down": ["Down"], "up": ["Up"]}]},
    {"name": "Blocker", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 300], "sizeDelta": [400, 200]},
      {"type": "Image", "color": [0, 0, 0, 0.5]}]},
    {"name": "Proxy", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [200, 100]},
      {"type": "Image"},
      {"type": "PointerEvents",
       "down": [{"target": {"ref": "Canvas/Button"}, "method": "Down"}],
       "up": [{"target": {"ref": "Canvas/Other"}, "method": "Up"}, "Missing"]}]}]}]})";

// Screen points (y down) of the elements above.
const Vec2 kButton{175, 667};
const Vec2 kOther{575, 667};
const Vec2 kCovered{375, 367};
const Vec2 kProxy{375, 967};
const Vec2 kNowhere{20, 20};

class PointerRouting : public ::testing::Test {
  protected:
    void SetUp() override {
        PressRecorder::Register();
        gCalls.clear();
        ui.Load(Json::parse(kButtons));
    }
    using Calls = std::vector<std::string>;
    UiWorld ui;
};

TEST_F(PointerRouting, PressAndReleaseReachTheElementUnderThePress) {
    ui.input->PointerDown(kButton);
    ui.Frame();
    EXPECT_EQ(gCalls, Calls{"Button:down"});
    ui.Frame();
    EXPECT_EQ(gCalls, Calls{"Button:down"});  // holding is not pressing again
    ui.input->PointerUp(kButton);
    ui.Frame();
    EXPECT_EQ(gCalls, (Calls{"Button:down", "Button:up"}));
}

TEST_F(PointerRouting, ReleaseGoesToThePressedObjectWhereverThePointerIs) {
    ui.input->PointerDown(kButton);
    ui.Frame();
    ui.input->PointerMove(kOther);
    ui.Frame();
    ui.input->PointerUp(kOther);
    ui.Frame();
    EXPECT_EQ(gCalls, (Calls{"Button:down", "Button:up"}));
}

TEST_F(PointerRouting, TapsWithinOneFrameAreDeliveredInOrder) {
    // A tap that also slid: the press is hit-tested where it began.
    ui.input->PointerDown(kButton);
    ui.input->PointerMove(kOther);
    ui.input->PointerUp(kOther);
    ui.Frame();
    EXPECT_EQ(gCalls, (Calls{"Button:down", "Button:up"}));

    // Holding one button, a release and a new press in one frame.
    gCalls.clear();
    ui.input->PointerDown(kButton);
    ui.Frame();
    ui.input->PointerUp(kButton);
    ui.input->PointerDown(kOther);
    ui.Frame();
    EXPECT_EQ(gCalls, (Calls{"Button:down", "Button:up", "Other:down"}));
    ui.input->PointerUp(kOther);
    ui.Frame();
    EXPECT_EQ(gCalls.back(), "Other:up");
}

TEST_F(PointerRouting, ElementsInFrontTakeThePressEvenWithoutHandlers) {
    ui.input->PointerDown(kCovered);
    ui.Frame();
    ui.input->PointerUp(kCovered);
    ui.Frame();
    EXPECT_TRUE(gCalls.empty());
    // A press that began on nothing releases nothing, even over a button.
    ui.input->PointerDown(kNowhere);
    ui.Frame();
    ui.input->PointerMove(kButton);
    ui.input->PointerUp(kButton);
    ui.Frame();
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(PointerRouting, BindingsCallMethodsOnReferencedObjects) {
    ui.input->PointerDown(kProxy);
    ui.input->PointerUp(kProxy);
    ui.Frame();
    // A name no component has is skipped quietly.
    EXPECT_EQ(gCalls, (Calls{"Button:down", "Other:up"}));
}

TEST_F(PointerRouting, PressedObjectThatGoesAwayGetsNoRelease) {
    ui.input->PointerDown(kButton);
    ui.Frame();
    ui.world.Destroy(ui.Get("Canvas/Button"));
    ui.Frame();  // freed at the end of this frame
    ui.input->PointerUp(kButton);
    ui.Frame();
    EXPECT_EQ(gCalls, Calls{"Button:down"});

    // Switched off: no release either, and none after it is back.
    gCalls.clear();
    ui.input->PointerDown(kOther);
    ui.Frame();
    ui.Get("Canvas/Other").SetActive(false);
    ui.input->PointerUp(kOther);
    ui.Frame();
    ui.Get("Canvas/Other").SetActive(true);
    ui.Frame();
    EXPECT_EQ(gCalls, Calls{"Other:down"});
}

TEST_F(PointerRouting, AHandlerThatHidesItsObjectEndsThePress) {
    PointerEvents* events = ui.Get("Canvas/Other").GetComponent<PointerEvents>();
    events->down = {{ObjectRef(), "HideSelf"}, {ObjectRef(), "Down"}};
    ui.input->PointerDown(kOther);
    ui.Frame();
    // The bindings are one list of calls and all go out; the release does not, since the
    // object is no longer active.
    EXPECT_EQ(gCalls, (Calls{"Other:hide", "Other:down"}));
    ui.input->PointerUp(kOther);
    ui.Frame();
    EXPECT_EQ(gCalls.size(), 2u);
}

}  // namespace
}  // namespace engine
