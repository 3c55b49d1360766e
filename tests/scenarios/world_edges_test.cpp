// The edges of the world as a player meets them on any window shape the game accepts: from the
// tee and in the opening look at the cup, the ground fills the screen's bottom corners, and a
// pond or a lava pool that runs to the course's end goes on to the screen's edge instead of
// stopping in a hard vertical line. Real holes, drawn shapes as the world renderer draws them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/FollowCamera.h"
#include "engine/gfx/ShapeReach.h"
#include "engine/gfx/SpriteRenderer.h"
#include "support/HeadlessGame.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec2;
using scenario::HeadlessGame;

const fs::path kScenes = fs::path(MINIGOLF_SOURCE_ROOT) / "content" / "scenes";

std::vector<std::string> HoleScenes() {
    std::vector<std::string> holes;
    for (const auto& entry : fs::directory_iterator(kScenes)) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() != ".json") continue;
        for (const char* prefix : {"Nivel", "Level", "Novice", "Amateur", "Expert", "Pro"})
            if (name.starts_with(prefix)) holes.push_back(name);
    }
    std::sort(holes.begin(), holes.end());
    return holes;
}

// Even-odd rule.
bool Inside(const std::vector<Vec2>& polygon, Vec2 p) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2 a = polygon[i], b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

class HoyoEnPantalla {
  public:
    // A new player's game: no save at all.
    HoyoEnPantalla(const std::string& scene, int width, int height)
        : game_({.career = HeadlessGame::Career::NewPlayer,
                 .screenWidth = width,
                 .screenHeight = height}) {
        game_.Start(scene);
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += engine::Time::kHeadlessFrameStep)
            game_.Frame();
    }
    engine::World& world() { return game_.world(); }
    // The polygons the world draws as the camera now shows them, with the view's corners.
    struct View {
        Vec2 min, max;
    };
    View view() {
        const engine::Camera& camera = *engine::Camera::Main(world());
        const Vec2 centre = camera.transform().position().xy();
        return {centre - camera.HalfExtents(), centre + camera.HalfExtents()};
    }
    std::vector<Vec2> Drawn(const engine::ShapeRenderer& shape) {
        const engine::Affine2 m = shape.transform().LocalToWorld();
        std::vector<Vec2> points;
        for (Vec2 p : shape.points)
            points.push_back(m.Apply(p));
        const View v = view();
        engine::ReachView(points, shape, v.min, v.max, 1.0f);
        return points;
    }

  private:
    HeadlessGame game_;
};

struct Screen {
    int width, height;
};
void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.width << "x" << s.height << " pixels";
}

// Fullscreen on a 4:3 monitor, an ultrawide one, the window's smallest size, and the widest
// and the tallest shapes --screen accepts.
const Screen kScreens[] = {{1600, 1200}, {3440, 1440}, {180, 320}, {8192, 64}, {64, 8192}};

class WorldEdges : public ::testing::TestWithParam<Screen> {};

TEST_P(WorldEdges, GroundAndPoolsReachTheScreensEdges) {
    const Screen screen = GetParam();
    for (const std::string& scene : HoleScenes()) {
        {
            HoyoEnPantalla hole(scene, screen.width, screen.height);
            // From the tee, then in the opening look at the cup.
            for (double at : {0.1, 0.4}) {
                hole.Run(at - (at > 0.2 ? 0.1 : 0.0));
                SCOPED_TRACE(scene + " on " + std::to_string(screen.width) + "x" +
                             std::to_string(screen.height) + " at " + std::to_string(at) + " s");
                const HoyoEnPantalla::View v = hole.view();
                const auto* confiner = hole.world().FindObjectOfType<engine::CameraConfiner>();
                ASSERT_NE(confiner, nullptr);
                // Where the view reaches past the course's ends or below its floor, what lies
                // there must be drawn.
                const bool pastLeft = v.min.x < confiner->left();
                const bool pastRight = v.max.x > confiner->right();
                const bool pastBottom = v.min.y < confiner->bottom;
                bool leftCorner = false, rightCorner = false, bottomMiddle = false;
                for (const engine::ShapeRenderer* shape :
                     hole.world().FindObjectsOfType<engine::ShapeRenderer>()) {
                    if (shape->kind != "polygon" || shape->points.size() < 3) continue;
                    const std::vector<Vec2> drawn = hole.Drawn(*shape);
                    // The course's ground and pools are drawn at layer 0 and above, over the
                    // backdrops.
                    if (shape->sortingLayer >= 0) {
                        leftCorner =
                            leftCorner || Inside(drawn, {v.min.x + 0.01f, v.min.y + 0.01f});
                        rightCorner =
                            rightCorner || Inside(drawn, {v.max.x - 0.01f, v.min.y + 0.01f});
                        bottomMiddle = bottomMiddle ||
                                       Inside(drawn, {(v.min.x + v.max.x) * 0.5f, v.min.y + 0.01f});
                    }
                    if (shape->fill == "solid") continue;
                    // A pool that touches the course's end lies on beyond it to the screen's.
                    const engine::Affine2 m = shape->transform().LocalToWorld();
                    Vec2 lo = m.Apply(shape->points[0]), hi = lo;
                    for (Vec2 p : shape->points) {
                        lo = {std::min(lo.x, m.Apply(p).x), std::min(lo.y, m.Apply(p).y)};
                        hi = {std::max(hi.x, m.Apply(p).x), std::max(hi.y, m.Apply(p).y)};
                    }
                    const float y = (lo.y + hi.y) * 0.5f;
                    if (y < v.min.y || y > v.max.y) continue;
                    if (hi.x >= confiner->right() - 0.05f && v.max.x > hi.x) {
                        EXPECT_TRUE(Inside(drawn, {v.max.x - 0.01f, y}))
                            << shape->gameObject().name() << " stops at x " << hi.x;
                    }
                    if (lo.x <= confiner->left() + 0.05f && v.min.x < lo.x) {
                        EXPECT_TRUE(Inside(drawn, {v.min.x + 0.01f, y}))
                            << shape->gameObject().name() << " stops at x " << lo.x;
                    }
                }
                EXPECT_TRUE(!pastLeft || leftCorner) << "view " << v.min.x << ", " << v.min.y;
                EXPECT_TRUE(!pastRight || rightCorner) << "view " << v.max.x << ", " << v.min.y;
                EXPECT_TRUE(!pastBottom || bottomMiddle) << "view's bottom " << v.min.y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryShape, WorldEdges, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
