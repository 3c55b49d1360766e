// Opens the real window (under the X server of DISPLAY), draws a fixture scene and checks
// the picture where the ground, the panel, its text and the button must be.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>

#include "engine/platform/support/TempFolder.h"

namespace {

struct Rgb {
    int r, g, b;
};

class Picture {
  public:
    explicit Picture(const std::filesystem::path& file) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (loaded) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Rgb At(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

  private:
    SDL_Surface* surface_ = nullptr;
};

bool Near(Rgb a, Rgb b, int tolerance = 24) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Runs the game in a window on the fixture scene for `seconds` with a screenshot to `png`, its
// output in `out` and its sound cache in `dataDir`; the exit status as std::system gives it.
int RunFixture(const std::filesystem::path& dataDir, const std::string& seconds,
               const std::filesystem::path& png, const std::filesystem::path& out) {
    const std::string command = "MINIGOLF_SCENE_PATH=" MINIGOLF_SOURCE_ROOT
                                "/tests/fixtures/scenes "
                                "SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null XDG_CACHE_HOME=" +
                                (dataDir / "cache").string() + " " MINIGOLF_BINARY " --data-dir " +
                                dataDir.string() +
                                " --scene WindowFixture --screen 540x960 --seconds " + seconds +
                                " --screenshot " + png.string() + " > " + out.string() + " 2>&1";
    return std::system(command.c_str());
}

// What the run printed.
std::string ReadText(const std::filesystem::path& file) {
    std::string text;
    if (std::FILE* f = std::fopen(file.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

TEST(Window, FixtureSceneDrawsGroundPanelTextAndButton) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server (CI starts Xvfb)";
    const testing_support::TempFolder scratch;
    const auto& dir = scratch.Path();
    const auto png = dir / "shot.png";
    ASSERT_EQ(RunFixture(dir, "0.5", png, dir / "out.txt"), 0) << ReadText(dir / "out.txt");
    Picture picture(png);
    ASSERT_TRUE(picture.ok()) << "no screenshot at " << png;
    ASSERT_EQ(picture.width(), 540);
    ASSERT_EQ(picture.height(), 960);

    const Rgb sky{0x80, 0xc0, 0xff}, ground{0x30, 0xa0, 0x40}, panel{0x20, 0x40, 0xc0};
    EXPECT_TRUE(Near(picture.At(20, 400), sky)) << "sky";
    EXPECT_TRUE(Near(picture.At(270, 900), ground)) << "ground, low on the screen";
    EXPECT_TRUE(Near(picture.At(20, 930), ground)) << "ground at the left edge";
    // The panel: 500 x 300 reference units at the top, scaled by 0.72 to this window.
    EXPECT_TRUE(Near(picture.At(110, 100), panel)) << "panel";
    // Its title is white text in the middle of the panel.
    int white = 0;
    for (int y = 110; y < 220; ++y) {
        for (int x = 120; x < 420; ++x)
            white += Near(picture.At(x, y), {255, 255, 255}, 30);
    }
    EXPECT_GT(white, 800) << "title text pixels";
    // The bar at 5 of 0..10: filled on its left half only.
    const Rgb fill{0xf0, 0xc0, 0x20}, track{0x10, 0x20, 0x50};
    EXPECT_TRUE(Near(picture.At(160, 245), fill)) << "bar fill";
    EXPECT_TRUE(Near(picture.At(380, 245), track)) << "bar track beyond the value";
    // The ball sprite sits on the screen centre: not sky.
    EXPECT_FALSE(Near(picture.At(270, 432), sky)) << "ball sprite";
    // The button at the bottom centre is drawn over the ground.
    EXPECT_FALSE(Near(picture.At(270, 800), ground)) << "button";
}

TEST(Window, AScreenshotThatCannotBeWrittenFailsTheRunAndSaysWhy) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server (CI starts Xvfb)";
    const testing_support::TempFolder scratch;
    const auto& dir = scratch.Path();
    const auto out = dir / "out.txt";
    const int status = RunFixture(dir, "0.2", dir / "no-such-folder" / "shot.png", out);
    const std::string text = ReadText(out);
    ASSERT_TRUE(WIFEXITED(status)) << text;
    EXPECT_EQ(WEXITSTATUS(status), 5) << "the documented status of a screenshot not written";
    EXPECT_NE(text.find("no-such-folder/shot.png could not be written"), std::string::npos) << text;
}

}  // namespace
