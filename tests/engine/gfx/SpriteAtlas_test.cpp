// Sprites packed into shared atlas pages, through the sprite cache as the game uses them.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Renderer.h"
#include "engine/gfx/SpriteCache.h"
#include "engine/gfx/TextRenderer.h"
#include "support/PixelTestUtil.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::ColorsClose;

const Color kBack{0.0f, 0.0f, 0.2f, 1.0f};

class SpriteAtlasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        renderer_ = Renderer::CreateOffscreen(200, 200);
        dir_ = fs::temp_directory_path() /
               ("atlas_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        // Six sprites of the same 30 px picture, each its own cache entry.
        for (int i = 0; i < 6; ++i)
            fs::copy_file(test::GfxFixtures() / "tile30.png", dir_ / Tile(i));
        for (const char* svg : {"quarters.svg", "ring.svg"})
            fs::copy_file(test::GfxFixtures() / svg, dir_ / svg);
        renderer_->BeginFrame(kBack);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    static std::string Tile(int i) { return "tile" + std::to_string(i) + ".png"; }
    // The cache's own limits with its atlas on.
    static SpriteCache::Limits Packed() {
        SpriteCache::Limits limits;
        limits.atlasMaxSide = 512;
        return limits;
    }

    // tile30 drawn 1:1 at (x, y): red left half, green right half, a transparent notch in
    // its top-left corner.
    ::testing::AssertionResult ShowsTile(int x, int y) {
        PixelImage img = renderer_->ReadPixels();
        const Color red{230 / 255.0f, 40 / 255.0f, 30 / 255.0f, 1},
            green{30 / 255.0f, 200 / 255.0f, 60 / 255.0f, 1};
        for (auto [px, py, want] :
             std::vector<std::tuple<int, int, Color>>{{x + 5, y + 15, red},
                                                      {x + 25, y + 15, green},
                                                      {x, y, kBack},
                                                      {x + 14, y + 29, red},
                                                      {x + 15, y + 0, green}}) {
            if (!ColorsClose(img.At(px, py), want, 3.0f / 255.0f)) {
                return ::testing::AssertionFailure() << "tile at (" << x << ", " << y
                                                     << ") wrong at (" << px << ", " << py << ")";
            }
        }
        return ::testing::AssertionSuccess();
    }

    std::unique_ptr<Renderer> renderer_;
    fs::path dir_;
};

TEST_F(SpriteAtlasTest, PagesStartSmallAndGrowWhileOthersAreInUse) {
    struct Case {
        const char* what;
        int firstPage;
        int tiles;  // 30 px tiles, 32 px with their edges, all held
        std::vector<int> sides;
    };
    const std::vector<Case> cases = {
        {"one tile: a page its size", 32, 1, {32}},
        {"the second doubles the first", 32, 2, {32, 64}},
        {"the doubled page takes the next three", 32, 5, {32, 64}},
        {"then it doubles again, up to the largest page", 32, 6, {32, 64, 128}},
        {"a first page smaller than the picture grows to fit it", 8, 1, {32}},
        {"a first page over the largest is held to it", 4096, 1, {128}},
    };
    for (const Case& c : cases) {
        SpriteCache sprites(*renderer_, dir_, {16, std::size_t(64) << 20, 128, 40, c.firstPage});
        std::vector<std::shared_ptr<Texture>> held;
        for (int i = 0; i < c.tiles; ++i)
            held.push_back(sprites.Get(Tile(i), {30, 30}));
        std::size_t bytes = 0;
        for (int side : c.sides)
            bytes += std::size_t(side) * std::size_t(side) * 4;
        EXPECT_EQ(sprites.AtlasPages(), c.sides.size()) << c.what;
        EXPECT_EQ(sprites.AtlasBytes(), bytes) << c.what;
        for (int i = 0; i < c.tiles; ++i) {
            renderer_->DrawTexture(*held[i],
                                   {float(i % 5) * 36 + 4, float(i / 5) * 36 + 20, 30, 30});
            EXPECT_TRUE(ShowsTile(i % 5 * 36 + 4, i / 5 * 36 + 20)) << c.what << ", tile " << i;
        }
        renderer_->BeginFrame(kBack);
    }
}

TEST_F(SpriteAtlasTest, PagesFillUpAreReusedAndFreed) {
    // A 64 px page holds four 30 px tiles with their 1 px edges.
    SpriteCache sprites(*renderer_, dir_, {4, std::size_t(64) << 20, 64, 32});
    std::vector<std::shared_ptr<Texture>> held;
    for (int i = 0; i < 4; ++i)
        held.push_back(sprites.Get(Tile(i), {30, 30}));
    EXPECT_EQ(sprites.AtlasPages(), 1u);

    // The page is full: the fifth evicts the first from the cache, but its handle is still
    // held here, so its place is too and the fifth opens a page.
    held.push_back(sprites.Get(Tile(4), {30, 30}));
    EXPECT_EQ(sprites.Evictions(), 1u);
    EXPECT_EQ(sprites.AtlasPages(), 2u);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(held[i]);
        EXPECT_EQ(held[i]->Size(), (PixelSize{30, 30}));
        renderer_->DrawTexture(*held[i], {float(i) * 36 + 4, 20, 30, 30});
    }
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(ShowsTile(i * 36 + 4, 20));

    // Once nothing holds the first, the sixth evicts the second and takes a place on the
    // first page again.
    held.clear();
    renderer_->BeginFrame(kBack);  // the pages drawn from are free to write to again
    auto sixth = sprites.Get(Tile(5), {30, 30});
    EXPECT_EQ(sprites.AtlasPages(), 2u);
    renderer_->DrawTexture(*sixth, {4, 100, 30, 30});
    EXPECT_TRUE(ShowsTile(4, 100));

    // A sprite over the atlas limit gets a texture of its own.
    auto big = sprites.Get("quarters", {40, 40});
    ASSERT_TRUE(big);
    EXPECT_GT(big->Width(), 32);
    EXPECT_EQ(sprites.AtlasPages(), 2u);

    // Pages go when nothing is left on them: the sixth alone holds the first.
    sprites.Clear();
    EXPECT_EQ(sprites.AtlasPages(), 1u);
    sixth.reset();
    EXPECT_EQ(sprites.AtlasPages(), 0u);
}

TEST_F(SpriteAtlasTest, APlaceGivenBackUnderPendingDrawsIsNotOverwrittenBeforeTheyGo) {
    // One sprite at a time in the cache, so the first lives on in this handle only.
    SpriteCache sprites(*renderer_, dir_, {1, std::size_t(64) << 20, 64, 32});
    auto first = sprites.Get(Tile(0), {30, 30});
    auto second = sprites.Get(Tile(1), {30, 30});
    renderer_->DrawTexture(*first, {10, 10, 30, 30});
    first.reset();  // its place is given back while its draw still waits
    auto third = sprites.Get("ring", {25, 25});  // another picture that fits the same place
    ASSERT_TRUE(third);
    renderer_->DrawTexture(*third, {50, 10, 25, 25});
    EXPECT_TRUE(ShowsTile(10, 10));
    // Once the draws are sent the place is free again (next frame: see the test below), and
    // it is the only one left that a tile fits.
    renderer_->BeginFrame(kBack);
    auto fourth = sprites.Get(Tile(3), {30, 30});
    second.reset();
    third.reset();
    sprites.Clear();
    EXPECT_EQ(sprites.AtlasPages(), 1u);  // held by the fourth alone
}

TEST_F(SpriteAtlasTest, APageTheDriverDrawsFromThisFrameIsNotWrittenTo) {
    SpriteCache sprites(*renderer_, dir_, Packed());
    auto first = sprites.Get(Tile(0), {30, 30});
    renderer_->DrawTexture(*first, {10, 10, 30, 30});
    auto beforeSent = sprites.Get(Tile(1), {30, 30});  // the draw still waits: the page is fine
    renderer_->Flush();
    auto afterSent = sprites.Get(Tile(2), {30, 30});  // a texture of its own instead
    renderer_->DrawTexture(*afterSent, {50, 10, 30, 30});
    EXPECT_TRUE(ShowsTile(50, 10));
    renderer_->BeginFrame(kBack);
    auto nextFrame = sprites.Get(Tile(3), {30, 30});
    sprites.Clear();
    first.reset();
    beforeSent.reset();
    EXPECT_EQ(sprites.AtlasPages(), 1u);  // the next frame's sprite is on the page
    nextFrame.reset();
    EXPECT_EQ(sprites.AtlasPages(), 0u);  // and the one made after the send is not
    renderer_->DrawTexture(*afterSent, {50, 10, 30, 30});
    EXPECT_TRUE(ShowsTile(50, 10));
}

TEST_F(SpriteAtlasTest, AtlasSpritesDrawAsTheirOwnTexturesWould) {
    auto other = Renderer::CreateOffscreen(200, 200);
    SpriteCache::Limits own;
    own.atlasMaxSide = 0;
    SpriteCache packed(*renderer_, dir_, Packed());
    SpriteCache alone(*other, dir_, own);
    auto draw = [&](Renderer& r, SpriteCache& sprites) {
        r.BeginFrame(kBack);
        sprites.Draw("quarters", {10, 10, 80, 80});
        sprites.Draw("quarters", {110, 20, 60, 50}, 30.0f, {0.3f, 0.6f});
        sprites.Draw("ring", {20, 110, 64, 64}, 0.0f, {0.5f, 0.5f}, Color(1, 0.6f, 0.3f, 0.7f));
        sprites.Draw(Tile(0), {100, 110, 45, 30}, 0.0f, {0.5f, 0.5f}, Color::White(), true);
        sprites.Draw(Tile(1), {150, 140, 30, 45}, -90.0f, {0.5f, 0.5f}, Color::White(), false,
                     true);
        // A part of a picture and a textured triangle pair: their coordinates are of the
        // picture, not of the page.
        auto tile = sprites.Get(Tile(2), {30, 30});
        r.DrawTexturePart(*tile, {15, 0, 15, 30}, {150, 10, 20, 40});
        const Vertex quad[4] = {{{175, 10}, Color::White(), {0, 0}},
                                {{195, 10}, Color::White(), {0.5f, 0}},
                                {{195, 50}, Color::White(), {0.5f, 1}},
                                {{175, 50}, Color::White(), {0, 1}}};
        const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
        r.DrawGeometry(quad, idx, tile.get());
        return r.ReadPixels();
    };
    PixelImage fromAtlas = draw(*renderer_, packed);
    PixelImage fromOwn = draw(*other, alone);
    EXPECT_GE(packed.AtlasPages(), 1u);
    EXPECT_EQ(alone.AtlasPages(), 0u);
    EXPECT_EQ(test::InteriorPixelsApart(fromAtlas, fromOwn, 1.5f / 255.0f), 0);
    EXPECT_TRUE(ColorsClose(fromAtlas.At(160, 30), Color(30 / 255.0f, 200 / 255.0f, 60 / 255.0f, 1),
                            3.0f / 255.0f));
    EXPECT_TRUE(ColorsClose(fromAtlas.At(185, 30), Color(230 / 255.0f, 40 / 255.0f, 30 / 255.0f, 1),
                            3.0f / 255.0f));
}

TEST_F(SpriteAtlasTest, AtlasTexturesOutliveTheCacheAndTheRenderer) {
    auto sprites = std::make_unique<SpriteCache>(*renderer_, dir_);
    auto tile = sprites->Get(Tile(0), {30, 30});
    ASSERT_TRUE(tile);
    sprites.reset();
    renderer_->DrawTexture(*tile, {50, 50, 30, 30});
    EXPECT_TRUE(ShowsTile(50, 50));

    renderer_.reset();
    auto other = Renderer::CreateOffscreen(10, 10);
    other->DrawTexture(*tile, {0, 0, 10, 10});  // an empty shell: draws nothing
    EXPECT_EQ(other->Stats().drawCalls, 0);
    tile.reset();
}

TEST_F(SpriteAtlasTest, LabelsShareAPageAndDrawAsOneCall) {
    TextRenderer text(*renderer_);
    if (!text.FontFile(FontFace::Title)) GTEST_SKIP() << "no font installed";
    TextStyle style;
    style.face = FontFace::Title;
    style.sizePx = 24;
    style.color = Color(1, 1, 0, 1);
    // The first frame makes the labels; a new picture put on a page in use sends the draws
    // gathered so far. Later frames find them made.
    for (int frame = 0; frame < 2; ++frame) {
        renderer_->BeginFrame(kBack);
        for (int i = 0; i < 4; ++i)
            text.DrawAt("LEVEL " + std::to_string(i + 1), style, {10, 10 + float(i) * 40});
    }
    EXPECT_EQ(renderer_->Stats().drawCalls, 1);
    // Each label shows its own ink only: the one at the bottom and nothing below it.
    PixelImage frame = renderer_->ReadPixels();
    int inked = 0, below = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            const Color c = frame.At(x, y);
            if (c.r < 0.5f || c.g < 0.5f) continue;
            ++(y < 10 + 3 * 40 + 40 ? inked : below);
        }
    }
    EXPECT_GT(inked, 200);
    EXPECT_EQ(below, 0);
}

}  // namespace
}  // namespace engine
