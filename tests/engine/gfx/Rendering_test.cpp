// Real drawing into SDL's software renderer: no display needed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>

#include "engine/core/Log.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Screenshot.h"
#include "engine/gfx/SpriteCache.h"
#include "engine/gfx/TextRenderer.h"
#include "engine/gfx/Window.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Not black, so untouched background can be told from black drawing. Its blue of 0.2 is exactly
// 51/255 and loses nothing in 8-bit pixels.
const Color kBackground{0.0f, 0.0f, 0.2f, 1.0f};

// Near a colour, channel by channel, within 2/255.
::testing::AssertionResult Near(Color got, Color want, float tolerance = 2.5f / 255.0f) {
    // The default tolerance of 2.5 steps lies between whole channel values: a difference of 2
    // passes and one of 3 fails, without float rounding deciding.
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << got.r * 255 << ", " << got.g * 255 << ", " << got.b * 255 << ", "
           << got.a * 255 << ") want (" << want.r * 255 << ", " << want.g * 255 << ", "
           << want.b * 255 << ", " << want.a * 255 << ")";
}

class RenderingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        renderer_ = Renderer::CreateOffscreen(200, 200);
        // The process id and test name keep tests that run side by side out of each other's
        // folders. The name of a parameterised test contains a slash, so the path can be nested,
        // which create_directories handles.
        dir_ = fs::temp_directory_path() /
               ("gfx_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        renderer_->BeginFrame(kBackground);
    }
    void TearDown() override {
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not turn into a test failure.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Reads the frame back for each probe. Code that visits many pixels should call ReadPixels
    // once and keep the image.
    Color At(int x, int y) { return renderer_->ReadPixels().At(x, y); }
    void WriteFile(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
    }
    // The log is shared by the whole process, so the searched text must be unique to the test for
    // the count to mean anything.
    static int LogLinesContaining(const std::string& s) {
        const auto& lines = Log::Instance().Lines();
        return int(std::count_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.find(s) != l.npos; }));
    }

    std::unique_ptr<Renderer> renderer_;
    fs::path dir_;
};

// Solid shapes go through triangles on GPU backends and through pixel rows on the software
// one; each shape test runs both ways.
enum class FillPath { Triangles, Rows };
// Also used as the suffix of test names, where GoogleTest accepts only letters, digits and
// underscores.
const char* FillPathName(FillPath path) {
    return path == FillPath::Rows ? "rows" : "triangles";
}
// GoogleTest finds this by argument-dependent lookup and prints its text for the parameter instead
// of raw bytes.
void PrintTo(FillPath path, std::ostream* os) {
    *os << "filled by " << FillPathName(path);
}

class ShapeTest : public RenderingTest, public ::testing::WithParamInterface<FillPath> {
  protected:
    void SetUp() override {
        // Has to come first, since it creates the renderer whose fill path is chosen next.
        RenderingTest::SetUp();
        renderer_->SetRowFill(GetParam() == FillPath::Rows);
    }
};

INSTANTIATE_TEST_SUITE_P(BothFillPaths, ShapeTest,
                         ::testing::Values(FillPath::Triangles, FillPath::Rows),
                         [](const auto& info) { return FillPathName(info.param); });

// Eight corners: arms at x 20 to 70 and 130 to 180, joined by a bar at y 120 to 180. The notch is
// open at the top.
const std::vector<Vec2> kU{{20, 20},  {70, 20},  {70, 120},  {130, 120},
                           {130, 20}, {180, 20}, {180, 180}, {20, 180}};

TEST_P(ShapeTest, ConcavePolygonFillsInsideOnly) {
    // A U: two arms joined at the bottom, the notch between them stays background.
    const Color red{1, 0, 0, 1};
    renderer_->FillPolygon(kU, red);
    // The whole polygon is to go out as one draw call on either path. Cut into triangles, a simple
    // polygon of 8 corners gives 8 - 2 = 6.
    EXPECT_EQ(renderer_->Stats().drawCalls, 1);
    if (GetParam() == FillPath::Triangles) {
        EXPECT_EQ(renderer_->Stats().triangles, 6);
    }
    struct Probe {
        int x, y;
        bool inside;
    };
    // The close pairs pin down the edges. Pixel 69 has its centre at 69.5, inside the left arm
    // that ends at 70, while pixel 70 at 70.5 is outside. Likewise 19 lies outside the left edge
    // at 20, and row 179 is the last one filled.
    for (Probe p : std::initializer_list<Probe>{{45, 30, true},
                                                {155, 30, true},
                                                {100, 150, true},
                                                {100, 60, false},  // the notch
                                                {10, 100, false},
                                                {190, 190, false},
                                                {20, 179, true},
                                                {19, 100, false},
                                                {70, 118, false},
                                                {69, 118, true}}) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_TRUE(Near(At(p.x, p.y), p.inside ? red : kBackground));
    }
}

TEST(FillPaths, RowsAndTrianglesGiveTheSamePixels) {
    auto a = Renderer::CreateOffscreen(200, 200);
    auto b = Renderer::CreateOffscreen(200, 200);
    a->SetRowFill(false);
    b->SetRowFill(true);
    std::vector<Vec2> wavy;
    // Sixty-one points from x = 5 to x = 191 form a hilly top edge out of two sine waves. The two
    // points added below close it into a concave ground shape.
    for (int i = 0; i <= 60; ++i) {
        float x = 5.0f + float(i) * 3.1f;
        wavy.push_back({x, 90.0f - 40.0f * std::sin(x * 0.05f) - 10.0f * std::sin(x * 0.4f)});
    }
    wavy.push_back({191, 195});
    wavy.push_back({5, 195});
    for (Renderer* r : {a.get(), b.get()}) {
        r->BeginFrame(Color::Black());
        r->FillPolygon(wavy, Color::White());
        // Fractional centres and sizes make the edges cut through pixels, where the two fill paths
        // are most likely to differ.
        r->FillCircle({60.3f, 60.7f}, 25.2f, Color(1, 0, 0, 1));
        r->FillRoundedRect({110.5f, 20.2f, 70, 50}, 12, Color(0, 1, 0, 1));
    }
    PixelImage pa = a->ReadPixels(), pb = b->ReadPixels();
    ASSERT_EQ(pa.rgba.size(), pb.rgba.size());
    // SDL's software triangle filler snaps vertices a little differently from centre
    // sampling, so the paths may disagree on edge pixels, never inside a shape.
    int differ = 0, inside = 0;
    // Leaves out the outermost pixels so that the 3 by 3 neighbourhood read below stays inside the
    // image.
    for (int y = 1; y < 199; ++y) {
        for (int x = 1; x < 199; ++x) {
            if (Near(pa.At(x, y), pb.At(x, y))) continue;
            ++differ;
            bool edge = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    // A pixel counts as an edge when one of its neighbours in the row-filled
                    // picture has another colour. Disagreement there is tolerated; in a flat area
                    // it counts as inside and fails the test.
                    if (!Near(pb.At(x + dx, y + dy), pb.At(x, y))) edge = true;
                }
            }
            if (!edge) ++inside;
        }
    }
    EXPECT_EQ(inside, 0);
    EXPECT_LT(differ, 600);  // of ~20000 covered pixels
}

TEST_P(ShapeTest, TranslucentStrokeBlendsEvenlyAlongJoins) {
    // Half-transparent white over the background: overlapping triangles would show brighter.
    const std::vector<Vec2> zigzag{{10, 100}, {60, 60}, {110, 100}, {160, 60}, {190, 100}};
    renderer_->StrokePolyline(zigzag, 12, Color(1, 1, 1, 0.5f), false, LineJoin::Round);
    // White at half alpha over (0, 0, 0.2) gives (0.5, 0.5, 0.6). A spot covered twice would come
    // out as (0.75, 0.75, 0.8), far beyond the tolerance.
    const Color half{0.5f, 0.5f, 0.6f, 1.0f};
    // Takes the three middle points and leaves out the two ends, which are not joins.
    for (Vec2 p : std::span(zigzag).subspan(1, 3)) {  // the joins
        SCOPED_TRACE(std::to_string(p.x));
        EXPECT_TRUE(Near(At(int(p.x), int(p.y)), half, 3.0f / 255.0f));
    }
    // The midpoint of the first segment must match the joins. The probe after it lies 30 pixels
    // below a join, well outside the half width of 6.
    EXPECT_TRUE(Near(At(35, 80), half, 3.0f / 255.0f));
    EXPECT_TRUE(Near(At(60, 90), kBackground));
}

TEST_P(ShapeTest, CirclesRectsAndGradients) {
    renderer_->FillRectGradient({0, 0, 200, 100}, Color(1, 0, 0, 1), Color(0, 0, 1, 1));
    renderer_->FillCircle({100, 150}, 30, Color(0, 1, 0, 1));
    // A corner radius of half the side leaves no straight edge: the result is a disc of radius 30
    // around (40, 140). Pixel (13, 113) lies about 38 from that centre, so it stays background
    // although it is inside the rectangle.
    renderer_->FillRoundedRect({10, 110, 60, 60}, 30, Color(1, 1, 0, 1));  // a disc
    renderer_->StrokeCircle({160, 150}, 20, 4, Color(1, 1, 1, 1));
    EXPECT_GT(At(100, 2).r, 0.9f);
    EXPECT_GT(At(100, 97).b, 0.9f);
    // Halfway down the 100-pixel gradient, red and blue have equal shares.
    EXPECT_TRUE(Near(At(100, 50), Color(0.5f, 0, 0.5f, 1), 4.0f / 255.0f));
    EXPECT_TRUE(Near(At(100, 150), Color(0, 1, 0, 1)));
    EXPECT_TRUE(Near(At(100, 185), kBackground));
    EXPECT_TRUE(Near(At(40, 140), Color(1, 1, 0, 1)));
    EXPECT_TRUE(Near(At(13, 113), kBackground));  // the rounded-off corner
    // The stroke of width 4 covers radii 18 to 22, so a point 20 to the right of the centre is on
    // the ring and the centre itself is not.
    EXPECT_TRUE(Near(At(180, 150), Color(1, 1, 1, 1)));
    EXPECT_TRUE(Near(At(160, 150), kBackground));  // inside the ring
}

TEST_F(RenderingTest, TextureTintMultipliesColourAndAlpha) {
    PixelImage white(8, 8);
    std::fill(white.rgba.begin(), white.rgba.end(), std::uint8_t(255));
    auto tex = renderer_->CreateTexture(white);
    ASSERT_TRUE(tex);
    renderer_->BeginFrame(Color::Black());
    // White takes on the tint's colour, and its alpha of 0.5 mixes that with black: (1, 0.5, 0)
    // becomes (0.5, 0.25, 0). The target itself stays opaque.
    renderer_->DrawTexture(*tex, {0, 0, 100, 100}, 0, {0.5f, 0.5f}, Color(1, 0.5f, 0, 0.5f));
    EXPECT_TRUE(Near(At(50, 50), Color(0.5f, 0.25f, 0, 1), 3.0f / 255.0f));
    // Rotated a quarter turn around its top-left corner it lands left of it.
    renderer_->BeginFrame(Color::Black());
    // Unrotated, the picture would cover x 100 to 180 and y 100 to 120. Turned clockwise about
    // (100, 100) it covers x 80 to 100 and y 100 to 180. The second probe lies where it would have
    // been without the turn.
    renderer_->DrawTexture(*tex, {100, 100, 80, 20}, 90.0f, {0, 0}, Color::White());
    EXPECT_TRUE(Near(At(90, 150), Color::White()));
    EXPECT_TRUE(Near(At(150, 110), Color::Black()));
}

TEST_P(ShapeTest, ClipLimitsDrawingAndAnEmptyClipDrawsNothing) {
    const Color green{0, 1, 0, 1};
    renderer_->PushClip({50, 50, 100, 100});
    renderer_->PushClip({120, 0, 200, 200});  // intersects to x 120..150
    // The outer clip spans 50 to 150 both ways, so the inner one adds only the left limit of 120.
    // Its top at 0 cannot widen the clip: y still starts at 50.
    EXPECT_EQ(*renderer_->CurrentClip(), ScreenRect(120, 50, 30, 100));
    renderer_->FillRect({0, 0, 200, 200}, green);
    EXPECT_TRUE(Near(At(130, 100), green));
    EXPECT_TRUE(Near(At(100, 100), kBackground));
    renderer_->PopClip();
    // Popping must bring back the outer clip, not remove clipping. This circle lies left of 120
    // and shows only if the inner limit has gone.
    renderer_->FillCircle({60, 60}, 5, green);
    EXPECT_TRUE(Near(At(60, 60), green));
    EXPECT_TRUE(Near(At(20, 20), kBackground));

    // Disjoint clips leave nothing to draw into: SDL would take an empty rect as "no clip".
    renderer_->PushClip({0, 0, 10, 10});
    // An empty clip and no clip are different states: the first holds a rectangle without area,
    // the second holds no value, as checked after the pops.
    EXPECT_TRUE(renderer_->CurrentClip()->Empty());
    renderer_->FillRect({0, 0, 200, 200}, Color(1, 0, 0, 1));
    EXPECT_TRUE(Near(At(5, 5), kBackground));
    EXPECT_TRUE(Near(At(100, 100), kBackground));
    renderer_->PopClip();
    renderer_->PopClip();
    EXPECT_FALSE(renderer_->CurrentClip().has_value());
    renderer_->PopClip();  // one too many: logged, harmless
    renderer_->FillRect({0, 0, 10, 10}, green);
    EXPECT_TRUE(Near(At(5, 5), green));
}

TEST_F(RenderingTest, SvgAndPngSpritesDrawAtTheirPlace) {
    WriteFile("box.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10">)"
                         R"(<rect x="0" y="0" width="20" height="10" fill="#ff0000"/></svg>)");
    PixelImage green(4, 4);
    // Sixteen pixels of four bytes each, in the order red, green, blue, alpha. Setting bytes 1 and
    // 3 makes an opaque green.
    for (int i = 0; i < 16; ++i) {
        green.rgba[i * 4 + 1] = 255;
        green.rgba[i * 4 + 3] = 255;
    }
    ASSERT_TRUE(SavePng(green, dir_ / "dot.png"));

    SpriteCache sprites(*renderer_, dir_);
    // Sprites are named without their extension. The SVG gets its natural size from the viewBox,
    // the PNG from its pixel size.
    ASSERT_EQ(sprites.NaturalSize("box"), Vec2(20, 10));
    ASSERT_EQ(sprites.NaturalSize("dot"), Vec2(4, 4));
    // Scales the 20 by 10 box five times to cover x 20 to 120 and y 20 to 70. The probes test its
    // middle, a point near its corner and one just below it.
    EXPECT_TRUE(sprites.Draw("box", {20, 20, 100, 50}));
    EXPECT_TRUE(sprites.Draw("dot", {140, 140, 40, 40}));
    EXPECT_TRUE(Near(At(70, 45), Color(1, 0, 0, 1)));
    EXPECT_TRUE(Near(At(22, 22), Color(1, 0, 0, 1)));
    EXPECT_TRUE(Near(At(70, 80), kBackground));
    EXPECT_TRUE(Near(At(160, 160), Color(0, 1, 0, 1)));
    EXPECT_TRUE(Near(At(130, 160), kBackground));
}

TEST_F(RenderingTest, MissingSpritesAreReportedOnceAndDrawNothing) {
    SpriteCache sprites(*renderer_, dir_);
    // With the placeholder off, a missing sprite must leave the background unchanged; the later
    // half of the test turns it on.
    sprites.SetShowMissing(false);
    // The process id helps make the name unique in the shared log, so the count below covers just
    // the lookups made here.
    const std::string name = "no_such_sprite_" + std::to_string(::getpid());
    EXPECT_FALSE(sprites.Draw(name, {0, 0, 50, 50}));
    EXPECT_FALSE(sprites.Draw(name, {0, 0, 80, 80}));
    EXPECT_EQ(sprites.Get(name, {10, 10}), nullptr);
    // Three failed lookups with different sizes and through two methods still give one line, so
    // the report goes by name and not by size.
    EXPECT_EQ(LogLinesContaining(name), 1);
    EXPECT_TRUE(Near(At(25, 25), kBackground));

    sprites.SetShowMissing(true);
    EXPECT_FALSE(sprites.Draw(name, {0, 0, 50, 50}));
    // The background has no red at all, so a strong red shows that the placeholder was drawn.
    EXPECT_GT(At(25, 25).r, 0.7f);  // the magenta box
    EXPECT_EQ(LogLinesContaining(name), 1);

    // Paths out of the folder are refused, even when the file exists.
    WriteFile("inside.svg", R"(<svg viewBox="0 0 1 1"><rect width="1" height="1"/></svg>)");
    SpriteCache nested(*renderer_, dir_ / "sub");
    fs::create_directories(dir_ / "sub");
    // From the folder sub this path leads to the file just written. The second cache finds that
    // same file, so the refusal is due to the path and not to a missing file.
    EXPECT_FALSE(nested.Exists("../inside"));
    SpriteCache plain(*renderer_, dir_);
    EXPECT_TRUE(plain.Exists("inside"));

    // A broken SVG is a missing sprite, not a crash.
    WriteFile("broken.svg", "<svg this is not");
    EXPECT_FALSE(plain.Draw("broken", {0, 0, 10, 10}));
}

TEST_F(RenderingTest, SpriteTexturesAreSharedPerBucketAndEvicted) {
    WriteFile("a.svg",
              R"(<svg viewBox="0 0 10 10"><circle cx="5" cy="5" r="5" fill="#fff"/></svg>)");
    // The first limit allows two textures at a time, so a third size forces an eviction.
    SpriteCache sprites(*renderer_, dir_, SpriteCache::Limits{2, std::size_t(64) << 20});
    auto t90 = sprites.Get("a", {90, 90});
    auto t94 = sprites.Get("a", {94, 88});
    ASSERT_TRUE(t90);
    // Both requests must return the very same texture. It has to be at least 94 wide to serve the
    // larger request without being stretched.
    EXPECT_EQ(t90, t94);  // one bucket
    EXPECT_GE(t90->Width(), 94);
    EXPECT_EQ(sprites.TextureCount(), 1u);
    auto t30 = sprites.Get("a", {30, 30});
    auto t300 = sprites.Get("a", {300, 300});
    EXPECT_LT(t30->Width(), t90->Width());
    // Three sizes were made against a limit of two, so one has left the cache. The pointers held
    // here keep their textures alive whatever the cache drops.
    EXPECT_EQ(sprites.TextureCount(), 2u);
    EXPECT_EQ(sprites.Evictions(), 1u);
    // An evicted texture still held by a caller stays valid.
    renderer_->DrawTexture(*t90, {0, 0, 90, 90});
    EXPECT_TRUE(Near(At(45, 45), Color::White()));
}

TEST_F(RenderingTest, TextDrawsGlyphsInsideItsBox) {
    TextRenderer text(*renderer_);
    // Needs a title font on the machine. ASSERT ends the test here, because the measurements below
    // would have nothing to work with.
    ASSERT_TRUE(text.FontFile(FontFace::Title).has_value()) << "no font installed";
    TextStyle style;
    style.face = FontFace::Title;
    style.sizePx = 40;
    style.color = Color(1, 1, 0, 1);
    style.align = TextAlign::Center;
    Vec2 size = text.Measure("GOLF", style);
    EXPECT_GT(size.x, 40);
    EXPECT_GT(size.y, 20);
    EXPECT_LT(size.y, 80);
    const ScreenRect box{0, 50, 200, 60};
    text.DrawInRect("GOLF", style, box);

    PixelImage frame = renderer_->ReadPixels();
    int inked = 0, strayOutside = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            Color c = frame.At(x, y);
            // The text is yellow, and the background has neither red nor green, so both channels
            // above one half mean ink.
            bool ink = c.r > 0.5f && c.g > 0.5f;
            // The text is centred in a box 200 wide, so ink belongs within half its measured width
            // on either side of x = 100, with one pixel to spare. This ties what Measure reports
            // to what is drawn.
            bool inBox =
                x >= 100 - size.x / 2 - 1 && x <= 100 + size.x / 2 + 1 && y >= 50 && y < 110;
            if (ink && inBox) ++inked;
            if (ink && !inBox) ++strayOutside;
        }
    }
    EXPECT_GT(inked, 200);
    EXPECT_EQ(strayOutside, 0);

    // Wrapping to a narrow width makes the block taller and no wider than the width.
    TextStyle body;
    body.sizePx = 16;
    Vec2 oneLine = text.Measure("a few words to wrap here", body);
    body.wrapWidth = 60;
    Vec2 wrapped = text.Measure("a few words to wrap here", body);
    // More than twice the height means that the text broke into at least three lines, not merely
    // two.
    EXPECT_GT(wrapped.y, oneLine.y * 2);
    EXPECT_LE(wrapped.x, 60);
    EXPECT_EQ(text.Measure("", body), Vec2());
    EXPECT_GT(text.LineHeight(body), 10);
}

TEST_F(RenderingTest, TextRenderersShareTheFontLibrary) {
    // SDL_ttf is started by each text renderer; closing one must not stop the other.
    auto first = std::make_unique<TextRenderer>(*renderer_);
    TextRenderer second(*renderer_);
    // Destroying the first renderer while the second is alive is the point of the test: the second
    // must still load a font and measure with it afterwards.
    first.reset();
    EXPECT_GT(second.Measure("still here", TextStyle{}).x, 20);
}

TEST_F(RenderingTest, TextWithoutFontsDrawsNothing) {
    FontFiles none;
    // Each face gets a single path that does not exist, so fonts installed on the machine cannot
    // be picked up instead.
    none.title = none.body = none.bodyBold = {dir_ / "missing.ttf"};
    TextRenderer text(*renderer_, none, TextRenderer::Limits{});
    EXPECT_FALSE(text.FontFile(FontFace::Body).has_value());
    text.DrawAt("hello", TextStyle{}, {10, 10});
    // Without a font, text measures as zero, so layout code gets an empty size and no error.
    EXPECT_EQ(text.Measure("hello", TextStyle{}), Vec2());
    EXPECT_TRUE(Near(At(15, 15), kBackground));
}

TEST_F(RenderingTest, ScreenshotRoundTripsThroughPng) {
    renderer_->FillRect({0, 0, 100, 200}, Color(1, 0.5f, 0, 1));
    const fs::path png = dir_ / "shot.png";
    ASSERT_TRUE(SaveScreenshot(*renderer_, png));
    // The folder is new for this test, so a count of one shows that no temporary file was left
    // beside the picture.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
        << "nothing but the picture";
    PixelImage back = LoadImageFile(png);
    ASSERT_EQ(back.width, 200);
    ASSERT_EQ(back.height, 200);
    // Half intensity is 127.5 of 255 and is stored as a whole step, hence 128. The right half was
    // never filled and must return as background.
    EXPECT_TRUE(Near(back.At(50, 50), Color(1, 128 / 255.0f, 0, 1)));
    EXPECT_TRUE(Near(back.At(150, 50), kBackground));
    // A folder that does not exist fails, and says so.
    EXPECT_FALSE(SaveScreenshot(*renderer_, dir_ / "nope" / "shot.png"));

    renderer_->RequestScreenshot(dir_ / "requested.png");
    // The request is checked only after EndFrame, by which time the picture must be on disk.
    renderer_->EndFrame();
    EXPECT_TRUE(renderer_->LastScreenshotSaved());
    EXPECT_EQ(LoadImageFile(dir_ / "requested.png").width, 200);
}

TEST_F(RenderingTest, AScreenshotNeverWritesThroughWhatIsPlantedAtItsPath) {
    renderer_->FillRect({0, 0, 200, 200}, Color(0, 1, 0, 1));
    const fs::path png = dir_ / "shot.png";
    WriteFile("precious.txt", "precious");
    // Once written through the link, and waited on for ever with a FIFO there instead.
    fs::create_symlink(dir_ / "precious.txt", dir_ / "shot.png.part");
    ASSERT_TRUE(SaveScreenshot(*renderer_, png));
    EXPECT_EQ(LoadImageFile(png).width, 200);
    std::ifstream victim(dir_ / "precious.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "precious");
    // remove deletes the link and not the file it names, which frees the path for the FIFO.
    fs::remove(dir_ / "shot.png.part");
    // Opening a FIFO for writing normally blocks until a reader appears, and there is none here.
    // Writing to this path would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((dir_ / "shot.png.part").c_str(), 0600), 0);
    ASSERT_TRUE(SaveScreenshot(*renderer_, png));
    EXPECT_TRUE(fs::is_fifo(dir_ / "shot.png.part"));

    // What is not a regular file at the path itself is left alone, and the log says why.
    const fs::path fifo = dir_ / "fifo.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(SaveScreenshot(*renderer_, fifo));
    EXPECT_TRUE(fs::is_fifo(fifo));
    // Compares the newest log line, so the refusal must be the last thing logged before this
    // check.
    EXPECT_EQ(Log::Instance().Lines().back(), "gfx: cannot write " + fifo.string() + ": " +
                                                  fifo.string() + " is not a regular file");
}

TEST_F(RenderingTest, TexturesOutlivingTheRendererAreHarmless) {
    auto tex = renderer_->CreateTexture(PixelImage(4, 4));
    ASSERT_TRUE(tex);
    // The texture now outlives the renderer that made it. TearDown does not use renderer_, so it
    // may stay null.
    renderer_.reset();
    auto other = Renderer::CreateOffscreen(10, 10);
    other->DrawTexture(*tex, {0, 0, 10, 10});  // draws nothing, touches nothing
    EXPECT_EQ(other->Stats().drawCalls, 0);
    // Releasing the texture last checks that its destruction does not depend on its renderer still
    // being there.
    tex.reset();
}

}  // namespace
}  // namespace engine
