// The world's drawing leaves out what lies wholly off screen, and only that: a picture or a
// shape that reaches into the view by a few pixels, turned or not, is still drawn there.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/SpriteCache.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/WorldRenderer.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kSize = 200;  // pixels; the camera shows 10 units, 20 px each

struct CullCase {
    const char* name;
    const char* kind;  // "sprite", "circle" or "polygon"
    float x;           // world units from the centre; the view's right edge is at 5
    float angle;
    bool drawn;
    int probeX;  // a pixel on row 100 the object must cover when drawn
};

void PrintTo(const CullCase& c, std::ostream* os) {
    *os << c.name;
}

class WorldCulling : public ::testing::TestWithParam<CullCase> {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("cull_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        std::ofstream(dir_ / "red.svg") << "<svg xmlns='http://www.w3.org/2000/svg' "
                                           "viewBox='0 0 10 10'><rect width='10' height='10' "
                                           "fill='#ff0000'/></svg>";
        renderer_ = Renderer::CreateOffscreen(kSize, kSize);
        sprites_ = std::make_shared<SpriteCache>(*renderer_, dir_);
        world_.screen() = {kSize, kSize};
        world_.services().Set(sprites_);
        GameObject& cam = world_.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>().orthographicSize = 5.0f;
    }
    void TearDown() override {
        sprites_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Draws the world, with the one object of the case when given one; the draw calls made.
    int Draw(const CullCase* c) {
        if (c) {
            GameObject& o = world_.CreateObject(c->name);
            o.transform().SetLocalPosition({c->x, 0.0f, 0.0f});
            o.transform().SetLocalRotation(c->angle);
            const std::string kind = c->kind;
            if (kind == "sprite") {
                auto& s = o.AddComponent<SpriteRenderer>();
                s.sprite = "red";
                s.size = {1.0f, 1.0f};
            } else {
                auto& s = o.AddComponent<ShapeRenderer>();
                s.kind = kind;
                s.radius = 0.5f;
                s.points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
                s.color = Color(1.0f, 0.0f, 0.0f, 1.0f);
            }
        }
        renderer_->BeginFrame(Color::Black());
        RenderWorld(world_, *renderer_, sprites_.get());
        return renderer_->Stats().drawCalls;
    }

    fs::path dir_;
    std::unique_ptr<Renderer> renderer_;
    std::shared_ptr<SpriteCache> sprites_;
    World world_;
};

TEST_P(WorldCulling, DrawsWhatReachesTheViewOnly) {
    const CullCase& c = GetParam();
    const int sky = Draw(nullptr);
    const int calls = Draw(&c);
    EXPECT_EQ(calls, c.drawn ? sky + 1 : sky);
    if (c.drawn) {
        const Color at = renderer_->ReadPixels().At(c.probeX, 100);
        EXPECT_GT(at.r, 0.9f) << "pixel " << c.probeX;
        EXPECT_LT(at.g, 0.1f) << "pixel " << c.probeX;
    }
}

// Each object is 1 unit (20 px) across; at x = 5.2 it covers pixels 194 to 214.
INSTANTIATE_TEST_SUITE_P(
    Edges, WorldCulling,
    ::testing::Values(CullCase{"SpriteInside", "sprite", 0.0f, 0.0f, true, 100},
                      CullCase{"SpriteAcrossTheEdge", "sprite", 5.2f, 0.0f, true, 197},
                      CullCase{"SpriteOutside", "sprite", 6.0f, 0.0f, false, 0},
                      // Unturned it would start at 202; turned by 45 degrees its corner
                      // reaches 198.
                      CullCase{"TurnedSpriteCornerInside", "sprite", 5.6f, 45.0f, true, 199},
                      CullCase{"TurnedSpriteOutside", "sprite", 6.3f, 45.0f, false, 0},
                      CullCase{"CircleAcrossTheEdge", "circle", 5.45f, 0.0f, true, 199},
                      CullCase{"CircleOutside", "circle", 6.0f, 0.0f, false, 0},
                      CullCase{"PolygonAcrossTheEdge", "polygon", 5.2f, 0.0f, true, 197},
                      CullCase{"PolygonOutside", "polygon", 6.0f, 0.0f, false, 0},
                      CullCase{"PolygonLeftOutside", "polygon", -6.0f, 0.0f, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
