// Draws gathered into one call must still land in the order they were made.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/PixelImage.h"
#include "engine/gfx/Renderer.h"
#include "support/PixelTestUtil.h"

namespace engine {
namespace {

using test::ColorsClose;

// Channels of exactly 0 or 1 become bytes 0 and 255 with no rounding, so a wrong colour in a check
// comes from drawing and not from conversion.
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};

// Fills four bytes per pixel in the order red, green, blue, alpha. The casts cut off fractions, so
// a channel of 0.5 would be stored as 127.
PixelImage Solid(int w, int h, Color c) {
    PixelImage img(w, h);
    for (int i = 0; i < w * h; ++i) {
        img.rgba[i * 4 + 0] = std::uint8_t(c.r * 255);
        img.rgba[i * 4 + 1] = std::uint8_t(c.g * 255);
        img.rgba[i * 4 + 2] = std::uint8_t(c.b * 255);
        img.rgba[i * 4 + 3] = std::uint8_t(c.a * 255);
    }
    return img;
}

// Gives each test two textures on one small offscreen target. Two are needed because a change of
// texture is what splits draws into separate calls.
class BatchingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        renderer_ = Renderer::CreateOffscreen(120, 120);
        red_ = renderer_->CreateTexture(Solid(4, 4, kRed));
        green_ = renderer_->CreateTexture(Solid(4, 4, kGreen));
        ASSERT_TRUE(red_ && green_);
        // Opens the first frame, so a test can draw at once; a test that needs a clean picture or
        // fresh counts begins another.
        renderer_->BeginFrame(Color::Black());
    }
    ::testing::AssertionResult PixelIs(int x, int y, Color want) {
        // Reading the target has to carry out the draws still gathered first, so this can be used
        // in the middle of a frame.
        Color got = renderer_->ReadPixels().At(x, y);
        if (ColorsClose(got, want, 3.0f / 255.0f)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "at (" << x << ", " << y << ") got (" << got.r * 255 << ", " << got.g * 255
               << ", " << got.b * 255 << ", " << got.a * 255 << ")";
    }

    std::unique_ptr<Renderer> renderer_;
    // Declared after the renderer, so the textures are released before it when the fixture goes.
    std::shared_ptr<Texture> red_, green_;
};

TEST_F(BatchingTest, InterleavedTexturesAndAClipKeepTheirOrder) {
    // The three squares overlap in turn, so (40, 40) shows whether green came after the first red,
    // and (70, 70) whether the second red came after green.
    renderer_->DrawTexture(*red_, {0, 0, 60, 60});
    renderer_->DrawTexture(*green_, {30, 30, 60, 60});
    renderer_->DrawTexture(*red_, {50, 50, 40, 40});
    renderer_->PushClip({0, 0, 40, 120});
    // The strip is 120 wide but the clip ends at x 40, so (20, 110) is painted and (60, 110) is
    // not.
    renderer_->DrawTexture(*green_, {0, 95, 120, 25});
    renderer_->PopClip();
    // Same texture as the draw before, but the clip has changed between them, so the two cannot
    // share a call.
    renderer_->DrawTexture(*green_, {100, 0, 20, 20});
    // Covers the lower half of the green tile just drawn: (110, 15) must be blue while (110, 5)
    // stays green.
    renderer_->FillRect({100, 10, 20, 10}, kBlue);
    // Read mid-frame: everything drawn so far is there.
    EXPECT_TRUE(PixelIs(10, 10, kRed));
    EXPECT_TRUE(PixelIs(40, 40, kGreen));
    EXPECT_TRUE(PixelIs(70, 70, kRed));
    EXPECT_TRUE(PixelIs(20, 110, kGreen));
    EXPECT_TRUE(PixelIs(60, 110, Color::Black()));  // clipped away
    EXPECT_TRUE(PixelIs(110, 5, kGreen));
    EXPECT_TRUE(PixelIs(110, 15, kBlue));
    // Red, green, red, the clipped green, the last green and the blue fill.
    EXPECT_EQ(renderer_->Stats().drawCalls, 6);
}

TEST_F(BatchingTest, DrawsOfOneStateGoAsOneCallUnlessOrderShows) {
    struct Case {
        std::string name;
        // A std::function rather than a plain pointer, because some of the lambdas capture the
        // fixture to reach its textures.
        std::function<void(Renderer&)> draw;
        int calls;
        // Each rectangle or picture is two triangles, so this shows that no shape was lost or
        // doubled when calls were merged.
        int triangles;
        // A pixel whose colour tells the order was kept.
        int x, y;
        Color want;
    };
    const Color halfGreen{0, 1, 0, 0.5f};
    const std::vector<Case> cases = {
        {"ten quads of one texture",
         [&](Renderer& r) {
             // Each quad is turned by a different angle, and that alone must not split the call.
             // The pixel at (55, 5) is the centre of the sixth quad, so its turn of 100 degrees
             // does not uncover it.
             for (int i = 0; i < 10; ++i)
                 r.DrawTexture(*red_, {float(i) * 10, 0, 10, 10}, float(i) * 20.0f);
         },
         1, 20, 55, 5, kRed},
        {"translucent shapes",
         [](Renderer& r) {
             // Squares 10 wide start every 20 pixels, so x 15 lies in a gap and must stay black:
             // shapes joined in one call may not run into each other.
             for (int i = 0; i < 5; ++i)
                 r.FillRect({float(i) * 20, 0, 10, 10}, Color(1, 1, 0, 0.5f));
         },
         1, 10, 15, 5, Color::Black()},
        {"opaque shapes apart from a translucent one between them",
         [&](Renderer& r) {
             r.FillRect({0, 0, 10, 10}, kRed);
             r.FillRect({20, 0, 10, 10}, halfGreen);
             // Blue does not touch the translucent square, so it can join the red one's call
             // without a visible change. That leaves two calls for three shapes.
             r.FillRect({40, 0, 10, 10}, kBlue);
         },
         2, 6, 45, 5, kBlue},
        {"an opaque shape over a translucent one drawn before it",
         [&](Renderer& r) {
             r.FillRect({0, 0, 10, 10}, kRed);
             r.FillRect({5, 0, 10, 10}, halfGreen);
             // Blue covers x 12 to 22 and the translucent square x 5 to 15, so they share 12 to
             // 15. Joining red's call would put blue underneath and tint (13, 5) green, so a third
             // call is needed.
             r.FillRect({12, 0, 10, 10}, kBlue);
         },
         3, 6, 13, 5, kBlue},
        {"labels on rows: the rows in one call, the labels of each texture in one",
         [&](Renderer& r) {
             for (int i = 0; i < 5; ++i) {
                 const float y = float(i) * 20;
                 r.FillRect({0, y, 100, 16}, kBlue);
                 // A label spans y + 4 to y + 12 inside a row 16 tall and touches no later row, so
                 // rows may move ahead of labels. That gives one call for rows, one for red and
                 // one for green, with ten quads making 20 triangles. The pixel at (50, 28) is in
                 // the green label of the second row.
                 r.DrawTexture(i % 2 ? *green_ : *red_, {40, y + 4, 20, 8});
             }
         },
         3, 20, 50, 28, kGreen},
        {"a label drawn over by the next row stays under it",
         [&](Renderer& r) {
             r.FillRect({0, 0, 100, 16}, kBlue);
             r.DrawTexture(*red_, {40, 4, 20, 20});
             // This row starts at y 18 while the label reaches down to 24. Moving the row into the
             // first row's call would leave the label on top at (50, 20).
             r.FillRect({0, 18, 100, 16}, kBlue);
         },
         3, 6, 50, 20, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Solid fills must go as triangles here, since the cases count calls and triangles for
        // them.
        renderer_->SetRowFill(false);
        // Each case expects only its own draws in the counts, which relies on a new frame starting
        // them again.
        renderer_->BeginFrame(Color::Black());
        c.draw(*renderer_);
        // The counts are read before any pixel is, so they have to be right while draws may still
        // be waiting.
        EXPECT_EQ(renderer_->Stats().drawCalls, c.calls);
        EXPECT_EQ(renderer_->Stats().triangles, c.triangles);
        EXPECT_TRUE(PixelIs(c.x, c.y, c.want));
    }
}

TEST_F(BatchingTest, RowFillsWaitForTheDrawsBeforeThem) {
    renderer_->SetRowFill(true);
    renderer_->DrawTexture(*red_, {0, 0, 120, 120});
    // Covers the left half of the red picture. If the fill reached the target ahead of that
    // waiting picture, (40, 40) would end up red.
    renderer_->FillRect({0, 0, 60, 120}, kGreen);
    renderer_->DrawTexture(*red_, {0, 0, 30, 30});
    // Both ends are the same blue, so the gradient fill gives one flat colour that can be checked
    // at any of its pixels.
    renderer_->FillRectGradient({0, 90, 120, 30}, kBlue, kBlue);
    EXPECT_TRUE(PixelIs(90, 40, kRed));
    EXPECT_TRUE(PixelIs(40, 40, kGreen));
    EXPECT_TRUE(PixelIs(10, 10, kRed));
    EXPECT_TRUE(PixelIs(40, 100, kBlue));
}

TEST_F(BatchingTest, ATextureDroppedWhileBatchedIsDrawnFirst) {
    auto blue = renderer_->CreateTexture(Solid(4, 4, kBlue));
    renderer_->DrawTexture(*blue, {0, 0, 50, 50});
    // Lets go of the test's only reference while the quad may still be waiting; its pixels must
    // appear all the same.
    blue.reset();
    renderer_->DrawTexture(*red_, {60, 60, 50, 50});
    EXPECT_TRUE(PixelIs(25, 25, kBlue));
    EXPECT_TRUE(PixelIs(85, 85, kRed));

    // Draws made before BeginFrame are cleared by it, as they were when drawn at once.
    renderer_->DrawTexture(*red_, {0, 0, 120, 120});
    renderer_->BeginFrame(Color::Black());
    EXPECT_TRUE(PixelIs(60, 60, Color::Black()));
}

// Four coloured quarters, so a wrong rotation, flip or source part shows.
PixelImage Quarters() {
    PixelImage quarters(16, 16);
    const Color corners[4] = {kRed, kGreen, kBlue, Color(1, 1, 0, 1)};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Integer division picks the quarter: (3, 2) gives 0, red; (12, 3) gives 1, green; (2,
            // 12) gives 2, blue; (12, 12) gives 3, yellow.
            Color c = corners[(y / 8) * 2 + x / 8];
            std::uint8_t* p = quarters.PixelAt(x, y);
            p[0] = std::uint8_t(c.r * 255);
            p[1] = std::uint8_t(c.g * 255);
            p[2] = std::uint8_t(c.b * 255);
            p[3] = 255;
        }
    }
    return quarters;
}

// SDL's own software renderer with the same picture as a texture of its own, to compare our
// quads with SDL's copies of it.
struct SdlTwin {
    // The members build on each other in this order: the renderer draws into the surface, and the
    // texture is later made by the renderer.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 120, 120, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* texture = nullptr;

    explicit SdlTwin(PixelImage& picture) {
        // This surface borrows the picture's pixels instead of copying them. The texture takes its
        // own copy, so the surface can be freed at once and the picture need not outlive the
        // constructor.
        SDL_Surface* src =
            SDL_CreateRGBSurfaceWithFormatFrom(picture.rgba.data(), picture.width, picture.height,
                                               32, picture.width * 4, SDL_PIXELFORMAT_RGBA32);
        texture = SDL_CreateTextureFromSurface(sdl, src);
        SDL_FreeSurface(src);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // Both sides have to sample alike for a comparison pixel by pixel, so the filter is set
        // explicitly rather than left to SDL's default.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    ~SdlTwin() {
        // The texture goes first because destroying a renderer also frees its textures, and the
        // surface goes last because the renderer draws into it.
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(target);
    }
    // Also stores the tint on the texture, so it must be called before the copy it is meant for. A
    // tint of 0.25 becomes 63, since the casts cut off fractions.
    void Clear(Color tint) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_SetTextureColorMod(texture, std::uint8_t(tint.r * 255), std::uint8_t(tint.g * 255),
                               std::uint8_t(tint.b * 255));
        SDL_SetTextureAlphaMod(texture, std::uint8_t(tint.a * 255));
    }
    PixelImage Read() {
        PixelImage img(120, 120);
        // The row length is 120 * 4 = 480 bytes. On failure the result is an empty image, which
        // the callers assert against before comparing.
        if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), 120 * 4) !=
            0)
            return {};
        return img;
    }
};

// A quad drawn by DrawTexture against SDL's own copy of the same texture on a twin target
// (each case wholly on the target: where the target's edge cuts a rotated picture, SDL's
// software copy samples it differently).
TEST_F(BatchingTest, TexturedQuadsMatchSdlCopyEx) {
    PixelImage quarters = Quarters();
    auto ours = renderer_->CreateTexture(quarters);
    ASSERT_TRUE(ours);
    SdlTwin twin(quarters);
    ASSERT_TRUE(twin.texture);

    struct Case {
        ScreenRect dst;
        float angle;
        // A fraction of the destination's size, not pixels.
        Vec2 pivot;
        Color tint;
        bool flipX, flipY;
    };
    // Between them the cases cover both flips, quarter and half turns, slanted angles in both
    // directions, pivots off the centre and tints with and without alpha.
    const Case cases[] = {
        {{20, 20, 80, 80}, 0, {0.5f, 0.5f}, Color::White(), false, false},
        {{20, 30, 80, 60}, 0, {0.5f, 0.5f}, Color(1, 0.5f, 0.25f, 0.5f), true, false},
        {{20, 20, 80, 80}, 90, {0.5f, 0.5f}, Color::White(), false, true},
        {{30, 30, 60, 60}, 30, {0.5f, 0.5f}, Color::White(), false, false},
        {{50, 50, 40, 30}, -135, {0.2f, 0.3f}, Color(0.5f, 1, 1, 1), true, true},
        {{20, 20, 80, 80}, 180, {0.25f, 0.75f}, Color::White(), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("angle " + std::to_string(c.angle));
        renderer_->BeginFrame(Color::Black());
        renderer_->DrawTexture(*ours, c.dst, c.angle, c.pivot, c.tint, c.flipX, c.flipY);
        PixelImage got = renderer_->ReadPixels();

        twin.Clear(c.tint);
        SDL_FRect d{c.dst.x, c.dst.y, c.dst.w, c.dst.h};
        // SDL wants the centre in pixels from the destination's corner. For a 40 by 30 rectangle,
        // the pivot (0.2, 0.3) becomes (8, 9).
        SDL_FPoint centre{c.pivot.x * c.dst.w, c.pivot.y * c.dst.h};
        // The flips are bits that can be combined; joining them gives an int, which is why the
        // call below casts back to the enum.
        int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(twin.sdl, twin.texture, nullptr, &d, c.angle, &centre,
                          SDL_RendererFlip(flip));
        PixelImage want = twin.Read();
        ASSERT_FALSE(want.Empty());
        EXPECT_LE(test::InteriorPixelsApart(got, want), 0);
    }
}

// A part of a texture takes whole texture pixels, its place and its size each rounded, as an
// SDL source rectangle does: a part given in fractions of a pixel shows what SDL's copy of
// the rounded rectangle shows.
TEST_F(BatchingTest, TexturePartsTakeTheSourceRectangleSdlWould) {
    PixelImage quarters = Quarters();
    auto ours = renderer_->CreateTexture(quarters);
    ASSERT_TRUE(ours);
    SdlTwin twin(quarters);
    ASSERT_TRUE(twin.texture);

    const ScreenRect sources[] = {
        {0, 0, 16, 16},
        {4, 0, 8, 16},
        {3.5f, 0, 4.5f, 8},        // x 4, w 5: its right edge at 9, not at round(8.0)
        {7.6f, 7.6f, 2.5f, 2.5f},  // one pixel from each quarter, 3 pixels wide
    };
    // Much larger than any of the parts, so a source rectangle off by one texture pixel shifts the
    // picture by several target pixels.
    const ScreenRect dst{20, 20, 80, 80};
    for (const ScreenRect& src : sources) {
        SCOPED_TRACE("from " + std::to_string(src.x) + ", " + std::to_string(src.w));
        renderer_->BeginFrame(Color::Black());
        renderer_->DrawTexturePart(*ours, src, dst);
        PixelImage got = renderer_->ReadPixels();

        // White resets colour and alpha to full, matching the untinted draw on our side.
        twin.Clear(Color::White());
        // std::lround takes halves away from zero, so 3.5 becomes 4 and 4.5 becomes 5.
        const SDL_Rect s{int(std::lround(src.x)), int(std::lround(src.y)), int(std::lround(src.w)),
                         int(std::lround(src.h))};
        const SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
        SDL_RenderCopyF(twin.sdl, twin.texture, &s, &d);
        PixelImage want = twin.Read();
        ASSERT_FALSE(want.Empty());
        EXPECT_LE(test::InteriorPixelsApart(got, want), 0);
    }
}

}  // namespace
}  // namespace engine
