// The marker that finds the cup: shown at the screen's edge, pointing at the cup, while the
// cup is out of view, and gone while it is in view (the camera's look at the cup that opens a
// hole included). Real holes through the program's report.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "scenarios/support/ProgramRun.h"

namespace {

using nlohmann::json;

struct MarcoPantalla {
    float x = 0, y = 0, w = 0, h = 0;
    engine::Vec2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

std::optional<MarcoPantalla> MarcoDe(const json& report, const std::string& path) {
    for (const json& o : report["objects"]) {
        if (o["path"] != path || !o.contains("screenRect")) continue;
        const json& r = o["screenRect"];
        return MarcoPantalla{r[0], r[1], r[2], r[3]};
    }
    return std::nullopt;
}

json RunHole(const std::string& scene, const std::string& screen, const char* seconds) {
    scenario::Program program;
    const scenario::ProgramRun run =
        program.Run({"--scene", scene, "--screen", screen, "--seconds", seconds, "--inspect",
                     "IndicadorHoyo", "--dump-tree"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return json::parse(run.out);
}

// From the tee of holes whose cup lies past the screen's edge, the marker stands at that edge
// on the line from the screen's middle to the cup, and its arrow points along that line.
TEST(CupMarker, PointsAtACupOutOfViewFromTheScreensEdge) {
    struct Case {
        const char* scene;
        const char* screen;
        float width, height;
    };
    for (const Case& c :
         {Case{"Nivel2.6", "540x960", 540, 960}, Case{"Nivel2.6", "1080x1920", 1080, 1920}}) {
        SCOPED_TRACE(std::string(c.scene) + " on " + c.screen);
        const json report = RunHole(c.scene, c.screen, "0.1");
        const json& marker = report["inspect"]["IndicadorHoyo"];
        ASSERT_TRUE(marker.is_object()) << report.dump();
        EXPECT_TRUE(marker["visible"].get<bool>());
        const auto arrow = MarcoDe(report, "Level/CanvasHud/IndicadorHoyo/Flecha");
        const auto cup = MarcoDe(report, "Level/Hoyo/Copa");
        ASSERT_TRUE(arrow && cup);
        // The cup is past the right edge, the marker just inside it and wholly on screen.
        EXPECT_GT(cup->x, c.width - cup->w);
        EXPECT_GT(arrow->x, c.width * 0.75f);
        EXPECT_LE(arrow->x + arrow->w, c.width);
        EXPECT_GE(arrow->y, 0.0f);
        EXPECT_LE(arrow->y + arrow->h, c.height);
        // On the line from the middle to the cup, and turned along it (y up for the angle).
        const engine::Vec2 middle{c.width * 0.5f, c.height * 0.5f};
        const engine::Vec2 toCup = cup->centre() - middle;
        const engine::Vec2 toMarker = arrow->centre() - middle;
        const float cross = toCup.x * toMarker.y - toCup.y * toMarker.x;
        EXPECT_NEAR(cross / (toCup.Length() * toMarker.Length()), 0.0f, 0.02f);
        EXPECT_NEAR(marker["angulo"].get<float>(),
                    std::atan2(-toCup.y, toCup.x) * engine::kRadToDeg, 1.0f);
    }
}

// A cup in view from the tee, and the opening look at the cup of a hole whose cup is out of
// view from the tee, show no marker; once the camera is back at the tee, the marker is back.
TEST(CupMarker, HiddenWhileTheCupIsInView) {
    struct Case {
        const char* scene;
        const char* seconds;
        bool shown;
    };
    for (const Case& c : {Case{"Nivel1.1", "0.1", false}, Case{"Nivel2.6", "0.5", false},
                          Case{"Nivel2.6", "5", true}}) {
        SCOPED_TRACE(std::string(c.scene) + " at " + c.seconds + " s");
        const json report = RunHole(c.scene, "540x960", c.seconds);
        ASSERT_TRUE(report["inspect"]["IndicadorHoyo"].is_object());
        EXPECT_EQ(report["inspect"]["IndicadorHoyo"]["visible"].get<bool>(), c.shown);
        EXPECT_EQ(MarcoDe(report, "Level/CanvasHud/IndicadorHoyo/Flecha").has_value(), c.shown);
        EXPECT_EQ(MarcoDe(report, "Level/CanvasHud/IndicadorHoyo/Icono").has_value(), c.shown);
    }
}

}  // namespace

#include "engine/gfx/SpriteRenderer.h"
#include "game/play/HoleAndLimits.h"
#include "support/HeadlessGame.h"

namespace {

// Draw order as the world renderer sorts: layer, then order.
bool DrawsAbove(const engine::SpriteRenderer& a, const engine::SpriteRenderer& b) {
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    return a.order > b.order;
}

bool Overlap(const engine::SpriteRenderer& a, const engine::SpriteRenderer& b) {
    engine::Vec2 alo, ahi, blo, bhi;
    a.WorldBounds(alo, ahi);
    b.WorldBounds(blo, bhi);
    return alo.x < bhi.x && blo.x < ahi.x && alo.y < bhi.y && blo.y < ahi.y;
}

// A ball at rest just past the cup has the golfer standing over it (where the stop check puts
// him, at the ball); the cup and its flag draw in front of him, so he never hides where the
// ball has to go.
TEST(CupMarker, TheGolferBesideTheCupDoesNotHideIt) {
    scenario::HeadlessGame game;
    game.Start("Nivel1.1");
    ASSERT_TRUE(game.WaitShotPossible());
    const engine::Vec2 cup = game.hole().transform().position().xy();
    game.Place({cup.x + 0.45f, cup.y + 0.2f});
    game.Frames(30);
    engine::GameObject& golfista = game.Object("Personaje");
    golfista.transform().SetPosition({game.BallPosition(), golfista.transform().position().z});

    engine::GameObject& hoyo = game.hole().gameObject();
    const auto* copa = hoyo.child(0)->GetComponent<engine::SpriteRenderer>();
    const auto* bandera = hoyo.child(1)->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(copa && bandera);
    bool overlaps = false;
    for (const engine::GameObject* part : golfista.children()) {
        const auto* body = part->GetComponent<engine::SpriteRenderer>();
        if (!body) continue;
        SCOPED_TRACE(part->name());
        overlaps = overlaps || Overlap(*body, *copa) || Overlap(*body, *bandera);
        EXPECT_TRUE(DrawsAbove(*copa, *body));
        EXPECT_TRUE(DrawsAbove(*bandera, *body));
    }
    // The case that matters: he stands where the cup is.
    EXPECT_TRUE(overlaps);
}

}  // namespace
