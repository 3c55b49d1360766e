// Group opacity and drawing, checked on the nodes the UI draws and on real pixels of SDL's
// software renderer (no display needed).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIRaycast.h"
#include "engine/ui/UIRender.h"
#include "engine/ui/UITree.h"
#include "engine/ui/support/UiWorld.h"

namespace engine {
namespace {

using testing::UiWorld;

// Outer (0.5) > Inner (0.5) > Leaf; Other has a disabled group of 0.
const char* kGroups = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
  "children": [
    {"name": "Outer", "components": [{"type": "RectTransform", "stretch": true},
                                     {"type": "CanvasGroup", "alpha": 0.5}],
     "children": [
       {"name": "Inner", "components": [{"type": "RectTransform", "stretch": true},
                                        {"type": "CanvasGroup", "alpha": 0.5}],
        "children": [
          {"name": "Leaf", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5],
             "anchorMax": [1, 1]}, {"type": "Image", "color": [1, 1, 1, 0.8]}]}]}]},
    {"name": "Other", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
       "anchorMax": [1, 0.5]}, {"type": "CanvasGroup", "alpha": 0}, {"type": "Image"}]}]}]})";

std::map<std::string, float> NodeAlphas(World& world) {
    std::map<std::string, float> alphas;
    ForEachUINode(world, [&](const UINode& n) { alphas[n.object->name()] = n.alpha; });
    return alphas;
}

TEST(GroupAlpha, NestedGroupsMultiply) {
    UiWorld ui;
    ui.Load(Json::parse(kGroups));
    ui.Get("Canvas/Other").GetComponent<CanvasGroup>()->SetEnabled(false);
    auto alphas = NodeAlphas(ui.world);
    EXPECT_FLOAT_EQ(alphas["Outer"], 0.5f);
    EXPECT_FLOAT_EQ(alphas["Inner"], 0.25f);
    EXPECT_FLOAT_EQ(alphas["Leaf"], 0.25f);
    EXPECT_FLOAT_EQ(alphas["Other"], 1.0f);  // a disabled group has no effect

    ui.Get("Canvas/Outer/Inner").GetComponent<CanvasGroup>()->alpha = 1.0f;
    EXPECT_FLOAT_EQ(NodeAlphas(ui.world)["Leaf"], 0.5f);
}

TEST(GroupAlpha, AnInvisibleGroupStillTakesHitsUnlessItLetsThemThrough) {
    UiWorld ui;
    ui.Load(Json::parse(kGroups));
    const Vec2 bottom{375, 1200};
    ASSERT_EQ(RaycastAll(ui.world, bottom).size(), 1u);
    ui.Get("Canvas/Other").GetComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_TRUE(RaycastAll(ui.world, bottom).empty());
}

class Drawing : public ::testing::Test {
  protected:
    void SetUp() override {
        ui.world.screen() = {75, 133};  // a tenth of the reference: one canvas unit = 0.1 px
        renderer = Renderer::CreateOffscreen(75, 133);
    }
    Color Draw(int x, int y) {
        renderer->BeginFrame(Color::Black());
        RenderUI(ui.world, *renderer, nullptr, nullptr);
        return renderer->ReadPixels().At(x, y);
    }
    UiWorld ui;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(Drawing, GroupAlphaMultipliesTheColourAlpha) {
    ui.Load(Json::parse(kGroups));
    // White at 0.8 under 0.5 x 0.5 over black: 0.2 grey; the bottom half's group hides it.
    Color top = Draw(37, 30);
    EXPECT_NEAR(top.r, 0.2f, 2.5f / 255);
    Color bottom = Draw(37, 100);
    EXPECT_NEAR(bottom.r, 0.0f, 1.5f / 255);
    ui.Get("Canvas/Other").GetComponent<CanvasGroup>()->alpha = 1.0f;
    EXPECT_NEAR(Draw(37, 100).r, 1.0f, 1.5f / 255);
}

TEST_F(Drawing, LaterSiblingsChildrenAndHigherCanvasesDrawOnTop) {
    ui.Load(Json::parse(R"({"objects": [
      {"name": "Top", "components": [{"type": "Canvas", "sortOrder": 1}], "children": [
        {"name": "Corner", "components": [{"type": "RectTransform", "anchor": [0, 1],
           "pivot": [0, 1], "sizeDelta": [200, 200]}, {"type": "Image", "color": [0, 1, 0]}]}]},
      {"name": "Base", "components": [{"type": "Canvas"}], "children": [
        {"name": "Red", "components": [{"type": "RectTransform", "stretch": true},
                                       {"type": "Image", "color": [1, 0, 0]}]},
        {"name": "Blue", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
           "anchorMax": [1, 0.5]}, {"type": "Image", "color": [0, 0, 1]}],
         "children": [{"name": "Bar", "components": [{"type": "RectTransform",
           "anchorMin": [0, 0], "anchorMax": [1, 0.25]},
           {"type": "Image", "color": [1, 1, 0], "fillMethod": "horizontal",
            "fillAmount": 0.5}]}]}]}]})"));
    EXPECT_EQ(Draw(37, 30), Color(1, 0, 0));   // red behind nothing
    EXPECT_EQ(Draw(37, 90), Color(0, 0, 1));   // blue, the later sibling, over red
    EXPECT_EQ(Draw(10, 128), Color(1, 1, 0));  // the bar over its parent, filled on the left
    EXPECT_EQ(Draw(60, 128), Color(0, 0, 1));  // ... and only half of it
    EXPECT_EQ(Draw(5, 5), Color(0, 1, 0));     // the canvas with the higher order on top
}

TEST_F(Drawing, RotatedAndRoundedElementsCoverTheirShape) {
    ui.Load(Json::parse(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
      "children": [{"name": "Stick", "rotation": 90, "components": [{"type": "RectTransform",
        "sizeDelta": [600, 100]}, {"type": "Image", "color": [1, 1, 1], "cornerRadius": 50}]}]}]})"));
    // Turned upright: 10 px wide and 60 px tall around the centre (37.5, 66.5).
    EXPECT_EQ(Draw(37, 45), Color(1, 1, 1));
    EXPECT_EQ(Draw(20, 66), Color(0, 0, 0));
    // The round ends leave the corners of the unrotated box empty.
    EXPECT_EQ(Draw(33, 37), Color(0, 0, 0));
}

}  // namespace
}  // namespace engine
