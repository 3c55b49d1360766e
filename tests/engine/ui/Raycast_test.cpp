/*
 * Checks which UI elements a screen point hits, and in what order. Each test loads a small JSON
 * scene into a fresh UiWorld, then compares the object names or the number of hits at chosen
 * points. Later checks change the live objects and query again with no frame run in between, so
 * they also show that hits follow the current state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRaycast.h"
#include "engine/ui/support/UiWorld.h"

namespace engine {
namespace {

using testing::UiWorld;

// Keeps the order RaycastAll returns, so comparing with a list of names checks front-to-back order
// as well as membership.
std::vector<std::string> HitNames(UiWorld& ui, Vec2 point) {
    std::vector<std::string> names;
    for (const UIHit& h : RaycastAll(ui.world, point))
        names.push_back(h.object->name());
    return names;
}

// Everything overlaps the screen centre (375, 667). The later canvas in the hierarchy has
// the lower sort order, so it is behind the first one.
const char* kOverlapScene = R"({"objects": [
  {"name": "Back", "components": [{"type": "Canvas", "sortOrder": 0}], "children": [
    {"name": "Backdrop", "components": [{"type": "RectTransform", "stretch": true},
                                         {"type": "Image", "color": [0, 0, 0, 0]}],
     "children": [
       {"name": "Child", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]},
                                        {"type": "Image"}]}]},
    {"name": "Decoration", "components": [{"type": "RectTransform", "sizeDelta": [300, 300]},
                                          {"type": "Image", "raycastTarget": false}]},
    {"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [300, 60]},
                                     {"type": "Text", "text": "Hola"}]},
    {"name": "SeeThrough", "components": [{"type": "CanvasGroup", "blocksRaycasts": false}],
     "children": [{"name": "Ghost", "components": [{"type": "RectTransform", "sizeDelta": [50, 50]},
                                                  {"type": "Image"}]}]},
    {"name": "Hidden", "active": false, "components": [{"type": "RectTransform", "sizeDelta": [50, 50]},
                                                       {"type": "Image"}]},
    {"name": "Small", "components": [{"type": "RectTransform", "anchoredPosition": [200, 0],
                                      "sizeDelta": [20, 20]}, {"type": "Image"}]}]},
  {"name": "Front", "components": [{"type": "Canvas", "sortOrder": 5}], "children": [
    {"name": "Popup", "components": [{"type": "RectTransform", "sizeDelta": [80, 80]},
                                     {"type": "Image"}]}]}]})";

TEST(Raycast, ListsElementsThatTakeHitsFrontMostFirst) {
    UiWorld ui;
    ui.Load(Json::parse(kOverlapScene));
    // Higher sort order first; then later siblings over earlier ones, children over their
    // parent; a transparent backdrop still takes hits; no decoration, group-exempt, inactive
    // or distant elements.
    EXPECT_EQ(HitNames(ui, {375, 667}),
              (std::vector<std::string>{"Popup", "Label", "Child", "Backdrop"}));
    // Outside the small elements only the full-screen backdrop remains.
    EXPECT_EQ(HitNames(ui, {10, 10}), (std::vector<std::string>{"Backdrop"}));
    // Small is centred 200 units right of 375 and spans x 565 to 585, while Label ends at 525, so
    // only the backdrop lies behind Small here.
    EXPECT_EQ(HitNames(ui, {575, 667}), (std::vector<std::string>{"Small", "Backdrop"}));
}

TEST(Raycast, FollowsChangesAtOnce) {
    UiWorld ui;
    ui.Load(Json::parse(kOverlapScene));
    ui.Get("Front").SetActive(false);
    ui.Get("Back/Hidden").SetActive(true);
    ui.Get("Back/Backdrop/Child").GetComponent<Image>()->SetEnabled(false);
    // Popup goes with its inactive canvas, and Hidden, now active, comes before Label because it
    // is a later sibling. Child drops out although its object is still active, since its Image is
    // disabled.
    EXPECT_EQ(HitNames(ui, {375, 667}), (std::vector<std::string>{"Hidden", "Label", "Backdrop"}));
    ui.Get("Back/Backdrop/Child").GetComponent<Image>()->SetEnabled(true);
    // The Image is enabled again before the object is switched off, so the unchanged list below is
    // due to the inactive object alone.
    ui.Get("Back/Backdrop/Child").SetActive(false);
    EXPECT_EQ(HitNames(ui, {375, 667}), (std::vector<std::string>{"Hidden", "Label", "Backdrop"}));
    // Raising a canvas's sort order above another brings all of it in front.
    ui.Get("Front").SetActive(true);
    // 9 beats Front's 5, so even the full-screen Backdrop now comes before Popup.
    ui.Get("Back").GetComponent<Canvas>()->sortOrder = 9;
    EXPECT_EQ(HitNames(ui, {375, 667}),
              (std::vector<std::string>{"Hidden", "Label", "Backdrop", "Popup"}));
}

TEST(Raycast, RespectsRotationAndScaleOfTheRectangle) {
    UiWorld ui;
    ui.Load(Json::parse(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
      "children": [{"name": "Bar", "components": [{"type": "RectTransform",
                    "sizeDelta": [200, 40]}, {"type": "Image"}]}]}]})"));
    GameObject& bar = ui.Get("Canvas/Bar");
    // The bar is 200 by 40 around (375, 667), covering x 275 to 475 and y 647 to 687. This point
    // at y 587 misses it, while the one at x 455 is inside.
    const Vec2 above{375, 667 - 80};  // 80 px above the centre
    const Vec2 right{375 + 80, 667};
    EXPECT_TRUE(HitNames(ui, above).empty());
    EXPECT_EQ(HitNames(ui, right).size(), 1u);
    // A quarter turn swaps the extents to x 355 to 395 and y 567 to 767, so the two points trade
    // results.
    bar.transform().SetLocalRotation(90.0f);
    EXPECT_EQ(HitNames(ui, above).size(), 1u);
    EXPECT_TRUE(HitNames(ui, right).empty());
    // The rotation is undone first so that the next checks depend on scale alone.
    bar.transform().SetLocalRotation(0.0f);
    bar.transform().SetLocalScale({0.5f, 1.0f, 1.0f});  // a button pressed thin
    EXPECT_TRUE(HitNames(ui, right).empty());
    // At half width the bar covers x 325 to 425: 415 still hits, while 455 above no longer does.
    EXPECT_EQ(HitNames(ui, {375 + 40, 667}).size(), 1u);
    bar.transform().SetLocalScale({0.0f, 0.0f, 1.0f});  // collapsed: covers nothing
    // The centre is the point the bar shrinks onto, so a miss here shows that a collapsed
    // rectangle takes no hits even at its own position.
    EXPECT_TRUE(HitNames(ui, {375, 667}).empty());
}

}  // namespace
}  // namespace engine
