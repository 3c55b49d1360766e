/*
 * Loads one scene with two sliders and checks that a value stays inside its range and that its
 * share of the range reaches the object that shows it. Level moves the right anchor of a stretched
 * child, while Power names a deeper Image and drives that image's fillAmount. SetValue must show
 * its effect at once, whereas a range changed through maxValue is checked on the fill only after
 * another frame.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/support/UiWorld.h"

namespace engine {
namespace {

using testing::UiWorld;

// Field order in the file must not matter: the value comes before its range.
const char* kBars = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
  "children": [
    {"name": "Level", "components": [{"type": "RectTransform", "sizeDelta": [400, 40]},
       {"type": "Slider", "value": 150, "minValue": 100, "maxValue": 300}],
     "children": [{"name": "Fill", "components": [{"type": "RectTransform", "stretch": true},
                  {"type": "Image"}]}]},
    {"name": "Power", "components": [{"type": "RectTransform", "sizeDelta": [400, 40]},
       {"type": "Slider", "maxValue": 10, "wholeNumbers": true, "fillRect": {"ref": "Canvas/Power/Back/Meter"}}],
     "children": [{"name": "Back", "components": [{"type": "Image"}],
                   "children": [{"name": "Meter", "components": [{"type": "Image",
                                  "fillMethod": "horizontal"}]}]}]}]}]})";

TEST(Slider, KeepsTheValueInItsRangeAndShowsItsShare) {
    UiWorld ui;
    ui.Load(Json::parse(kBars));
    ui.Frame();
    Slider& level = *ui.Get("Canvas/Level").GetComponent<Slider>();
    RectTransform& fill = *ui.Get("Canvas/Level/Fill").GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(level.value(), 150.0f);
    // The share is (150 - 100) / (300 - 100) = 0.25, measured from minValue and not from zero.
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(fill.anchorMin.x, 0.0f);

    struct Case {
        float set, value, share;
    } cases[] = {
        {300, 300, 1}, {1e9f, 300, 1}, {-5, 100, 0}, {200, 200, 0.5f}, {std::nanf(""), 100, 0}};
    // NaN must land on the minimum, since it would otherwise pass through the share into the
    // anchors.
    for (const Case& c : cases) {
        level.SetValue(c.set);
        EXPECT_FLOAT_EQ(level.value(), c.value) << c.set;
        EXPECT_FLOAT_EQ(fill.anchorMax.x, c.share) << c.set;
    }
    // A range that shrinks under the value takes the value with it.
    level.SetValue(250);
    // With 250 set, value() must already answer 200 before a frame runs. The share is then (200 -
    // 100) / (200 - 100) = 1.
    level.maxValue = 200;
    EXPECT_FLOAT_EQ(level.value(), 200.0f);
    ui.Frame();
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 1.0f);
}

TEST(Slider, DrivesAFilledImageAndRoundsWholeNumbers) {
    UiWorld ui;
    ui.Load(Json::parse(kBars));
    Slider& power = *ui.Get("Canvas/Power").GetComponent<Slider>();
    Image& meter = *ui.Get("Canvas/Power/Back/Meter").GetComponent<Image>();
    // 2.6 rounds to 3 because of wholeNumbers, and the image shows the rounded share, 3 / 10, not
    // 0.26.
    power.SetValue(2.6f);
    EXPECT_FLOAT_EQ(power.value(), 3.0f);
    EXPECT_FLOAT_EQ(meter.fillAmount, 0.3f);
    power.SetNormalizedValue(1.0f);
    EXPECT_FLOAT_EQ(meter.fillAmount, 1.0f);
}

}  // namespace
}  // namespace engine
