// Texts drawn with the Debian fonts into SDL's software renderer.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/TextRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRender.h"
#include "engine/ui/support/UiWorld.h"

namespace engine {
namespace {

using testing::UiWorld;

// Where the lit pixels of a frame are.
struct Ink {
    int count = 0;
    // The extents start inverted so that the first lit pixel replaces all four. With a count of 0
    // they mean nothing, so check the count before relying on them.
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    int red = 0;  // pixels clearly redder than they are green
};

// Keeps one label, its world and an offscreen renderer together. A test changes the Text or its
// transform, then calls Draw() and compares the measured ink.
class TextDrawing : public ::testing::Test {
  protected:
    void SetUp() override {
        ui.world.screen() = {150, 267};  // a fifth of the reference
        // The same size as the screen above, so that layout positions and the pixels read back
        // agree.
        renderer = Renderer::CreateOffscreen(150, 267);
        texts = std::make_unique<TextRenderer>(*renderer);
        // Skipping here also skips the test body, so no test sees the null text pointer.
        if (!texts->FontFile(FontFace::Title)) GTEST_SKIP() << "no font installed";
        ui.Load(Json::parse(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
          "children": [{"name": "Label", "components": [
            {"type": "RectTransform", "sizeDelta": [700, 200]},
            {"type": "Text", "text": "GOLF", "font": "title", "fontSize": 100}]}]}]})"));
        text = ui.Get("Canvas/Label").GetComponent<Text>();
    }
    // Renders the label as it stands at the call and measures the result. Clearing to black first
    // keeps ink of an earlier call out of the count.
    Ink Draw() {
        renderer->BeginFrame(Color::Black());
        RenderUI(ui.world, *renderer, nullptr, texts.get());
        PixelImage img = renderer->ReadPixels();
        Ink ink;
        for (int y = 0; y < 267; ++y) {
            for (int x = 0; x < 150; ++x) {
                Color c = img.At(x, y);
                // Leaves out black and very faint edge pixels: a grey of 0.09 per channel sums to
                // 0.27 and is skipped.
                if (c.r + c.g + c.b < 0.3f) continue;
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
                // White or grey has as much green as red and fails this test, so only ink such as
                // the red outline counts.
                if (c.r > 0.5f && c.g < 0.2f) ++ink.red;
            }
        }
        return ink;
    }
    UiWorld ui;
    std::unique_ptr<Renderer> renderer;
    // Built on *renderer and declared after it, so it is destroyed first.
    std::unique_ptr<TextRenderer> texts;
    Text* text = nullptr;
};

TEST_F(TextDrawing, SitsInItsBoxByAlignment) {
    // The box spans x 5..145 and y 113.5..153.5 on screen.
    Ink centred = Draw();
    ASSERT_GT(centred.count, 0);
    EXPECT_GE(centred.top, 113);
    EXPECT_LE(centred.bottom, 154);
    // The box is 700 / 5 = 140 pixels wide, so its middle is (5 + 145) / 2 = 75. The tolerance
    // leaves room for uneven space beside the letters.
    EXPECT_NEAR((centred.left + centred.right) / 2.0, 75.0, 3.0);
    text->align = TextAlign::Left;
    EXPECT_NEAR(Draw().left, 5, 3);
    text->align = TextAlign::Right;
    EXPECT_NEAR(Draw().right, 145, 3);
}

TEST_F(TextDrawing, FadesTurnsAndOutlines) {
    text->color.a = 0.0f;
    EXPECT_EQ(Draw().count, 0);
    text->color.a = 1.0f;
    // The baseline for both comparisons below, taken after the alpha is restored.
    const Ink flat = Draw();
    ui.Get("Canvas/Label").transform().SetLocalRotation(90.0f);
    const Ink turned = Draw();
    EXPECT_GT(flat.right - flat.left, flat.bottom - flat.top);
    EXPECT_GT(turned.bottom - turned.top, turned.right - turned.left);
    // Turned back so that the outlined drawing differs from flat only by its outline, which makes
    // the pixel counts comparable.
    ui.Get("Canvas/Label").transform().SetLocalRotation(0.0f);
    text->outlineWidth = 3.0f;
    text->outlineColor = {1, 0, 0, 1};
    const Ink outlined = Draw();
    EXPECT_GT(outlined.red, 0);
    EXPECT_GT(outlined.count, flat.count);
}

}  // namespace
}  // namespace engine
