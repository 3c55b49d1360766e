// The window and its renderer on SDL's offscreen video driver: no X server needed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/gfx/PixelImage.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Window.h"

namespace engine {
namespace {

// Draws one blue triangle on black in a hidden window and reads the pixels back before the frame
// ends, allowing 2.5 steps of 255 per channel so that rounding to 8 bits does not fail the
// comparison.
bool Near(Color got, Color want) {
    const float t = 2.5f / 255.0f;
    return std::fabs(got.r - want.r) <= t && std::fabs(got.g - want.g) <= t &&
           std::fabs(got.b - want.b) <= t && std::fabs(got.a - want.a) <= t;
}

TEST(WindowTest, OpensOnTheOffscreenDriverAndDraws) {
    // No X server needed: SDL's offscreen video driver, for this test only.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Unsets the variable on every way out of the test, the skip and a failed ASSERT included.
    // Declared before the window, it is destroyed after it.
    struct RestoreDriver {
        ~RestoreDriver() { ::unsetenv("SDL_VIDEODRIVER"); }
    } restore;
    std::unique_ptr<Window> window;
    try {
        WindowOptions opts;
        opts.hidden = true;
        opts.fitToDisplay = false;
        window = std::make_unique<Window>(opts);
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no offscreen video: " << e.what();
    }
    EXPECT_EQ(window->Size(), (PixelSize{540, 960}));
    EXPECT_EQ(window->PixelsPerPoint(), Vec2(1, 1));
    Renderer& r = window->GetRenderer();
    r.BeginFrame(Color::Black());
    r.FillPolygon(std::vector<Vec2>{{0, 0}, {540, 0}, {270, 480}}, Color(0, 0, 1, 1));
    PixelImage frame = r.ReadPixels();
    ASSERT_EQ(frame.width, 540);
    // At y = 100 the triangle spans x from 56.25 to 483.75, so 270 is inside; y = 700 lies below
    // its tip at 480.
    EXPECT_TRUE(Near(frame.At(270, 100), Color(0, 0, 1, 1)));
    EXPECT_TRUE(Near(frame.At(270, 700), Color::Black()));
    r.EndFrame();
    window->SetTitle("renamed");
    EXPECT_FALSE(window->HandleWindowEvent(nullptr));
}

}  // namespace
}  // namespace engine
