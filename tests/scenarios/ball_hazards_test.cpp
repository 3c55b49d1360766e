// Where a ball may not stay: water, lava and the course limits put it back at "Respawn", the
// last place where it lay still, with the shot counted.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/play/Ball.h"
#include "support/HeadlessGame.h"

namespace {

using engine::Vec2;
using scenario::HeadlessGame;

Vec2 RespawnOf(HeadlessGame& game) {
    return game.Object("Respawn").transform().position().xy();
}

float PictureAlpha(HeadlessGame& game) {
    return game.Object("Ball").child(0)->GetComponent<engine::SpriteRenderer>()->color.a;
}

// A short roll back from the tee, so that "Respawn" is somewhere the hole did not put it.
Vec2 RollBack(HeadlessGame& game) {
    game.Shoot(180.0f, 0.4f);
    EXPECT_TRUE(game.WaitShotOver());
    EXPECT_TRUE(game.ShotPossible());
    const Vec2 rest = game.BallPosition();
    EXPECT_LT(rest.x, game.Object("Personaje").transform().position().x + 1e-3f);
    const Vec2 respawn = RespawnOf(game);
    EXPECT_NEAR(respawn.x, rest.x, 1e-4f);
    EXPECT_NEAR(respawn.y, rest.y, 1e-4f);
    return rest;
}

struct Pool {
    const char* scene;
    const char* area;  // the trigger's object
    float angle;       // of the shot that drops the ball in it
};

class Pools : public ::testing::TestWithParam<Pool> {};

TEST_P(Pools, ABallInItIsBackAtRespawnOneSecondLaterWithTheShotCounted) {
    const Pool& pool = GetParam();
    HeadlessGame game;
    game.Start(pool.scene);
    ASSERT_TRUE(game.WaitShotPossible());
    const Vec2 rest = RollBack(game);

    // Aim at the middle of the surface.
    engine::GameObject& area = game.Object(pool.area);
    const auto* box = area.GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    const Vec2 surface =
        area.transform().position().xy() + box->offset + Vec2{0.0f, box->size.y / 2};
    game.Shoot(pool.angle, game.EffectiveToPass(surface, pool.angle));
    ASSERT_TRUE(game.RunUntil([&] { return game.ball().DevuelveLavaTocada(); }, 4.0))
        << "never got there";
    const double in = game.now();
    EXPECT_EQ(game.ball().DevuelveTiros(), 1);
    EXPECT_FLOAT_EQ(PictureAlpha(game), 0.0f);

    ASSERT_TRUE(game.RunUntil([&] { return !game.ball().DevuelveLavaTocada(); }, 2.0));
    EXPECT_NEAR(game.now() - in, 1.0, 1.5 / 60.0);
    EXPECT_NEAR(game.BallPosition().x, rest.x, 1e-3f);
    EXPECT_NEAR(game.BallPosition().y, rest.y, 1e-3f);
    EXPECT_FLOAT_EQ(PictureAlpha(game), 1.0f);
    EXPECT_EQ(game.ball().DevuelveTiros(), 1) << "no ball is given back";

    // The stop check settles the shot there: the next shot is allowed and "Respawn" stays.
    ASSERT_TRUE(game.WaitShotPossible(3.0));
    EXPECT_NEAR(game.BallPosition().x, rest.x, 1e-3f);
    EXPECT_NEAR(RespawnOf(game).x, rest.x, 1e-3f);
    EXPECT_NEAR(RespawnOf(game).y, rest.y, 1e-3f);
    EXPECT_EQ(game.ball().DevuelveTiros(), 1);
}

TEST(PoolBottoms, ABallLyingStillInWaterOrLavaIsNotSettledThere) {
    for (const Pool pool : {Pool{"Nivel1.2", "Estanque", 0.0f}, Pool{"Nivel1.3", "Lava", 0.0f}}) {
        SCOPED_TRACE(pool.scene);
        HeadlessGame game;
        game.Start(pool.scene);
        ASSERT_TRUE(game.WaitShotPossible());
        const Vec2 rest = RollBack(game);
        engine::GameObject& area = game.Object(pool.area);
        const auto* box = area.GetComponent<engine::BoxCollider2D>();
        const Vec2 bottom =
            area.transform().position().xy() + box->offset - Vec2{0.0f, box->size.y / 2};

        // A hop straight up; once the swing is over, the ball is let go just above the bottom,
        // where it lies still long before it is put back.
        game.Shoot(90.0f, 1.0f);
        ASSERT_TRUE(game.RunUntil([&] { return game.ball().DevuelveAnimacionGolpeHecha(); }, 2.0));
        game.Place(bottom + Vec2{0.0f, 0.25f});
        ASSERT_TRUE(game.RunUntil([&] { return game.ball().DevuelveLavaTocada(); }, 0.5));
        ASSERT_TRUE(game.RunUntil([&] { return !game.ball().DevuelveLavaTocada(); }, 2.0));
        EXPECT_NEAR(RespawnOf(game).x, rest.x, 1e-4f);
        EXPECT_NEAR(RespawnOf(game).y, rest.y, 1e-4f);
        ASSERT_TRUE(game.WaitShotPossible(3.0));
        EXPECT_NEAR(game.BallPosition().x, rest.x, 1e-4f);
        EXPECT_NEAR(game.BallPosition().y, rest.y, 1e-3f);
        EXPECT_EQ(game.ball().DevuelveTiros(), 1);
    }
}

// A long flat shot skids across the water or lava; a steep lob drops in and may lie still on the
// bottom before it is put back, which must not settle it there.
void PrintTo(const Pool& pool, std::ostream* os) {
    *os << pool.area << " of " << pool.scene << ", shot at " << pool.angle << " degrees";
}

std::string PoolName(const ::testing::TestParamInfo<Pool>& info) {
    std::ostringstream name;
    name << info.param.area << "ShotAt" << info.param.angle << "Degrees";
    std::string text = name.str();
    std::replace(text.begin(), text.end(), '.', '_');
    return text;
}

INSTANTIATE_TEST_SUITE_P(Water, Pools,
                         ::testing::Values(Pool{"Nivel1.2", "Estanque", 45.0f},
                                           Pool{"Nivel1.2", "Estanque", 80.0f}),
                         PoolName);
INSTANTIATE_TEST_SUITE_P(Lava, Pools,
                         ::testing::Values(Pool{"Nivel1.3", "Lava", 45.0f},
                                           Pool{"Nivel1.3", "Lava", 80.0f}),
                         PoolName);

TEST(Limits, ABallOverALimitComesBackWithTheShotCounted) {
    HeadlessGame game;
    // The beach hole's tee lies within a full shot of the course's left end.
    game.Start("Nivel2.2");
    ASSERT_TRUE(game.WaitShotPossible());
    // Limits placed inside the camera's confiner go just outside its edges.
    const float left = game.Object("MapConfiner").child(0)->transform().position().x;
    EXPECT_FLOAT_EQ(game.Object("Limites/LimiteIzq").transform().position().x, left - 0.6f);
    const float right = game.Object("MapConfiner").child(1)->transform().position().x;
    EXPECT_FLOAT_EQ(game.Object("Limites/LimiteDer").transform().position().x, right + 0.6f);

    const Vec2 rest = RollBack(game);
    // Full strength backwards, off the left end of the course.
    game.Shoot(135.0f, 2.0f);
    // The limit's area reaches just inside the course's end: a ball hanging over the edge is out.
    const auto* limit = game.Object("Limites/LimiteIzq").GetComponent<engine::BoxCollider2D>();
    const float radius = game.Object("Ball").GetComponent<engine::CircleCollider2D>()->radius;
    const float out = game.Object("Limites/LimiteIzq").transform().position().x + limit->size.x / 2;
    float furthest = rest.x;
    const bool back = game.RunUntil(
        [&] {
            const Vec2 at = game.BallPosition();
            furthest = std::min(furthest, at.x);
            return furthest - radius < out && Vec2::Distance(at, rest) < 1e-3f;
        },
        5.0);
    ASSERT_TRUE(back) << "the ball reached x " << furthest;
    EXPECT_LT(furthest, left + radius) << "the ball was still on the course";
    EXPECT_FALSE(game.ball().DevuelveLavaTocada());
    EXPECT_EQ(game.ball()._rb2d->velocity(), Vec2{});
    EXPECT_EQ(game.ball().DevuelveTiros(), 1);
    ASSERT_TRUE(game.WaitShotPossible(3.0));
    EXPECT_NEAR(game.BallPosition().x, rest.x, 1e-2f);
    EXPECT_EQ(game.ball().DevuelveTiros(), 1);
}

TEST(Ledges, ABallCreepingOffAnEdgeIsNotSettledThere) {
    // The crest where the last hole's slope meets its green: a ball that stops on the slope side
    // of it creeps off, down the slope and into the lava.
    HeadlessGame game;
    game.Start("Nivel1.3");
    ASSERT_TRUE(game.WaitShotPossible());
    const Vec2 tee = game.BallPosition();
    const auto& ground = game.Object("Suelo").GetComponent<engine::ChainCollider2D>()->points;
    const float lavaX = game.Object("Lava").transform().position().x;
    Vec2 crest;
    for (std::size_t i = 1; i + 1 < ground.size(); ++i) {
        if (ground[i].x > lavaX && ground[i - 1].y < ground[i].y &&
            ground[i + 1].y == ground[i].y) {
            crest = ground[i];
            break;
        }
    }
    ASSERT_GT(crest.x, lavaX) << "no slope up to a flat green after the lava";

    // A hop straight up; once the swing is over and while the ball is still in the air, it is
    // carried to the crest and let go there.
    game.Shoot(90.0f, 1.0f);
    ASSERT_TRUE(game.RunUntil([&] { return game.ball().DevuelveAnimacionGolpeHecha(); }, 2.0));
    ASSERT_FALSE(game.ball().DevuelveGrounded());
    game.Place(crest + Vec2{-0.036f, 0.186f});
    ASSERT_TRUE(game.RunUntil([&] { return game.ball().DevuelveLavaTocada(); }, 6.0))
        << "the ball stayed on the crest";
    ASSERT_TRUE(game.WaitShotPossible(6.0));
    // Back where it lay before the shot, not on the crest it rolled off.
    EXPECT_NEAR(RespawnOf(game).x, tee.x, 1e-2f);
    EXPECT_NEAR(game.BallPosition().x, tee.x, 1e-2f);
    game.Wait(2.0);
    EXPECT_FALSE(game.ball().DevuelveLavaTocada());
    EXPECT_TRUE(game.ShotPossible());
    EXPECT_EQ(game.ball().DevuelveTiros(), 2);
}

}  // namespace
