// Scene files naming the UI types: fields are read and bad values name their place.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/support/UiWorld.h"

namespace engine {
namespace {

using testing::UiWorld;

// Splices the text into the component list of Canvas/E. It may therefore hold several objects
// separated by commas, as the first test does with a Text and a RectTransform.
Json OneComponent(const std::string& component) {
    return Json::parse(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
        "children": [{"name": "E", "components": [)" +
                       component + "]}]}]}");
}

TEST(UiContent, FieldsAreReadFromSceneFiles) {
    UiWorld ui;
    ui.Load(OneComponent(R"({"type": "Text", "text": "WORLD 3", "font": "title",
        "fontSize": 48, "color": "#ff000080", "align": "left", "verticalAlign": "top",
        "wrap": false, "outlineWidth": 2, "shadowOffset": [2, -2], "raycastTarget": false},
        {"type": "RectTransform", "anchor": [0, 1], "pivot": [0, 1], "sizeDelta": [10, 20]})"));
    GameObject& e = ui.Get("Canvas/E");
    const Text& t = *e.GetComponent<Text>();
    EXPECT_EQ(t.text, "WORLD 3");
    EXPECT_EQ(t.font, FontFace::Title);
    EXPECT_FLOAT_EQ(t.fontSize, 48.0f);
    EXPECT_FLOAT_EQ(t.color.r, 1.0f);
    // The last two digits of #ff000080 are the alpha: 0x80 is 128, so about 0.502.
    EXPECT_NEAR(t.color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(t.align, TextAlign::Left);
    EXPECT_EQ(t.verticalAlign, TextVAlign::Top);
    EXPECT_FALSE(t.wrap);
    EXPECT_FALSE(t.raycastTarget);
    const RectTransform& rt = *e.GetComponent<RectTransform>();
    // The file gives a single "anchor", which must set both corners; a point anchor leaves the
    // size to sizeDelta.
    EXPECT_EQ(rt.anchorMin, Vec2(0, 1));
    EXPECT_EQ(rt.anchorMax, Vec2(0, 1));
    // The registry reports what was read.
    EXPECT_EQ(Registry::Instance().Inspect(t)["font"], "title");
}

// Each case is valid JSON with one fault in a component, so the refusal must come from reading the
// fields and not from the parser.
TEST(UiContent, BadValuesNameTheirPlace) {
    struct Case {
        const char* component;
        // Only a fragment of the expected text, so the wording around it can change without
        // breaking the case.
        const char* message;
    } cases[] = {
        {R"({"type": "Text", "font": "comic"})", "(Text).font: expected \"title\""},
        {R"({"type": "Text", "align": "middle"})", "(Text).align: expected"},
        {R"({"type": "Image", "fillMethod": "radial"})", "(Image).fillMethod: expected"},
        {R"({"type": "Slider", "direction": "up"})", "(Slider).direction: expected"},
        {R"({"type": "PointerEvents", "down": "Tocando"})",
         "(PointerEvents).down: expected a list"},
        {R"({"type": "PointerEvents", "up": [{"method": "X", "target": {"ref": "Nope"}}]})",
         "reference to unknown object \"Nope\""},
        {R"({"type": "PointerEvents", "up": [{"method": "X", "when": 1}]})",
         "unknown key \"when\""},
        {R"({"type": "RectTransform", "anchor": [1]})", "(RectTransform).anchor: expected [x, y]"},
    };
    for (const Case& c : cases) {
        // A fresh world for each case, so a load that stopped halfway leaves nothing behind for
        // the next one.
        UiWorld ui;
        try {
            ui.Load(OneComponent(c.component));
            // Reached only when the load did not throw. It records the failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.component;
        } catch (const ContentError& e) {
            // Searches instead of comparing whole messages, because the error may also name the
            // file and the path to the component. An exception of another type is not caught here
            // and fails the test.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << e.what() << "\n  wanted: " << c.message;
        }
    }
}

}  // namespace
}  // namespace engine
