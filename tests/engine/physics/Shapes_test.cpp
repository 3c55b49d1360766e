/*
 * Checks which shapes PhysicsWorld accepts, how chains behave at their solid side and free ends,
 * and what the queries report. The validation tables pair a geometry with a piece of the expected
 * error text, where an empty string means accepted, and each row runs as a test with its own
 * world. The later tests build small scenes with helpers such as MakeBall, step them where motion
 * matters, and read positions, outlines or handles back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeValidation.h"
#include "support/PhysicsScene.h"

namespace {

using namespace engine;
using namespace physics_test;

struct PolygonCase {
    std::string name;
    std::vector<Vec2> vertices;
    std::string error;  // part of the message; empty = accepted
};

class PolygonValidation : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(PolygonValidation, AcceptsConvexAndRejectsDegenerate) {
    const PolygonCase& c = GetParam();
    PhysicsWorld world;
    BodyId body = world.CreateBody({});
    // Filled beforehand so that the accepted cases prove that success clears the text, not just
    // that nothing wrote to it.
    std::string error = "unset";
    ShapeId shape = world.AddPolygon(body, {c.vertices, {1.0f, 0.0f}}, {}, &error);
    if (c.error.empty()) {
        EXPECT_TRUE(shape) << error;
        EXPECT_TRUE(error.empty());
        ShapeOutline outline = world.GetShapeOutline(shape);
        // No vertex may be merged or dropped on the way into the physics shape.
        EXPECT_EQ(outline.points.size(), c.vertices.size());
    } else {
        EXPECT_FALSE(shape);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // A refusal must leave the body as it was, with no half-built shape listed.
        EXPECT_TRUE(world.Shapes(body).empty());
    }
}

void PrintTo(const PolygonCase& c, std::ostream* os) {
    *os << c.name;
}

// Either winding is accepted, and eight vertices is the upper limit. The sliver has three distinct
// corners but an area of only 0.000005. The bowtie turns right twice and left twice, so comparing
// turn directions is enough to refuse it. The pentagram turns right at every corner and would pass
// such a comparison, but it goes round twice (five turns of 144 degrees make 720), which is why it
// has an error of its own.
INSTANTIATE_TEST_SUITE_P(
    PhysicsWorld, PolygonValidation,
    ::testing::Values(
        PolygonCase{"Triangle", {{0, 0}, {1, 0}, {0, 1}}, ""},
        PolygonCase{"ClockwiseSquare", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, ""},
        PolygonCase{"Octagon",
                    {{1, 0},
                     {0.7f, 0.7f},
                     {0, 1},
                     {-0.7f, 0.7f},
                     {-1, 0},
                     {-0.7f, -0.7f},
                     {0, -1},
                     {0.7f, -0.7f}},
                    ""},
        PolygonCase{"TwoVertices", {{0, 0}, {1, 0}}, "at least 3"},
        PolygonCase{"NineVertices",
                    {{1, 0},
                     {0.8f, 0.6f},
                     {0.3f, 0.95f},
                     {-0.3f, 0.95f},
                     {-0.8f, 0.6f},
                     {-1, 0},
                     {-0.8f, -0.6f},
                     {0, -1},
                     {0.8f, -0.6f}},
                    "more than 8"},
        PolygonCase{"Collinear", {{0, 0}, {1, 0}, {2, 0}}, "no area"},
        PolygonCase{"Sliver", {{0, 0}, {1, 0}, {0.5f, 0.00001f}}, "no area"},
        PolygonCase{"RepeatedVertex", {{0, 0}, {1, 0}, {1, 0.001f}, {0, 1}}, "coincide"},
        PolygonCase{"Concave", {{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}}, "not convex"},
        PolygonCase{"Bowtie", {{0, 0}, {2, 2}, {2, 0}, {0, 1}}, "not convex"},
        PolygonCase{
            "Pentagram",
            {{0, 1}, {0.588f, -0.809f}, {-0.951f, 0.309f}, {0.951f, 0.309f}, {-0.588f, -0.809f}},
            "not simple"},
        PolygonCase{"NotFinite", {{0, 0}, {1, 0}, {NAN, 1}}, "not finite"}),
    [](const ::testing::TestParamInfo<PolygonCase>& info) { return info.param.name; });

struct ChainCase {
    std::string name;
    std::vector<Vec2> vertices;
    bool loop;
    std::string error;
};

class ChainValidation : public ::testing::TestWithParam<ChainCase> {};

// Each row goes through ValidateChain directly and through AddChain, so the two cannot disagree on
// what is valid.
TEST_P(ChainValidation, RejectsTooCloseVerticesAndTooFew) {
    const ChainCase& c = GetParam();
    ChainGeometry chain;
    chain.vertices = c.vertices;
    chain.loop = c.loop;
    std::string error = ValidateChain(chain);
    if (c.error.empty()) {
        EXPECT_TRUE(error.empty()) << error;
    } else {
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    PhysicsWorld world;
    ShapeId shape = world.AddChain(world.CreateBody({}), chain);
    EXPECT_EQ(static_cast<bool>(shape), c.error.empty());
}

void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << c.name;
}

// The smallest allowed gap lies between 0.004, refused, and 0.0051, accepted. Vertices are
// numbered from zero in messages: the close pair at x = 1 and x = 1.004 is reported as 1 and 2. A
// loop joins its last vertex to the first by itself, so it needs at least three, and listing the
// first one again is refused.
INSTANTIATE_TEST_SUITE_P(
    PhysicsWorld, ChainValidation,
    ::testing::Values(ChainCase{"OneEdge", {{0, 0}, {1, 0}}, false, ""},
                      ChainCase{"Loop", {{0, 0}, {1, 0}, {0, 1}}, true, ""},
                      ChainCase{"SlopJustAbove", {{0, 0}, {0.0051f, 0}, {1, 0}}, false, ""},
                      ChainCase{"OneVertex", {{0, 0}}, false, "at least 2"},
                      ChainCase{"LoopOfTwo", {{0, 0}, {1, 0}}, true, "at least 3"},
                      ChainCase{"CloseConsecutive",
                                {{0, 0}, {1, 0}, {1.004f, 0}, {2, 0}},
                                false,
                                "vertex 1 and vertex 2"},
                      ChainCase{
                          "LoopRepeatsFirst", {{0, 0}, {1, 0}, {0, 1}, {0, 0}}, true, "repeats"},
                      ChainCase{"NotFinite", {{0, 0}, {INFINITY, 0}}, false, "not finite"}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return info.param.name; });

// One error string serves all the calls. Every refusal writes a new message, so each check has to
// come before the next call.
TEST(ShapeValidation, BadCirclesBoxesMaterialsAndBodiesAreRefusedAndLogged) {
    PhysicsWorld world;
    BodyId body = world.CreateBody({});
    std::string error;
    EXPECT_FALSE(world.AddCircle(body, {0.0f, {}}, {}, &error));
    EXPECT_NE(error.find("radius"), std::string::npos);
    // The second half-extent is 0.001, which makes the box just 0.002 high.
    EXPECT_FALSE(world.AddBox(body, {{1.0f, 0.001f}, {}, 0.0f}, {}, &error));
    EXPECT_NE(error.find("thin"), std::string::npos);
    ShapeDef negative;
    negative.friction = -1.0f;
    EXPECT_FALSE(world.AddCircle(body, {1.0f, {}}, negative, &error));
    EXPECT_NE(error.find("friction"), std::string::npos);
    // No such body was created in this world, so this exercises the handle check and not the
    // geometry.
    EXPECT_FALSE(world.AddCircle(BodyId{12345}, {1.0f, {}}, {}, &error));
    EXPECT_NE(error.find("does not exist"), std::string::npos);
    // The string still holds the last refusal, and the log must carry the same text behind its
    // prefix.
    EXPECT_TRUE(Log::Instance().Contains("physics: " + error));
    EXPECT_TRUE(world.Shapes(body).empty());
}

TEST(OneSidedChain, CollidesOnlyFromTheRightOfTravel) {
    // Listed right to left, so its solid side faces up.
    for (bool fromAbove : {true, false}) {
        // Gravity points at the chain from whichever side the ball starts on.
        PhysicsWorld world({0.0f, fromAbove ? -9.81f : 9.81f});
        BodyId ground = world.CreateBody({});
        ChainGeometry chain;
        // Travelling from x = 10 to x = -10, the right-hand side is up.
        chain.vertices = {{10.0f, 0.0f}, {0.0f, 0.0f}, {-10.0f, 0.0f}};
        chain.oneSided = true;
        world.AddChain(ground, chain);
        Made ball = MakeBall(world, {0.0f, fromAbove ? 2.0f : -2.0f});
        StepSeconds(world, 1.5f);
        float y = world.GetPosition(ball.body).y;
        if (fromAbove) {
            EXPECT_NEAR(y, kBallRadius, 0.02f);
        } else {
            // A blocked ball would stay below y = 0. In free motion it gains about 11 units in 1.5
            // s and ends near y = 9.
            EXPECT_GT(y, 2.0f);  // passed straight up through it
        }
    }
}

TEST(OpenChain, FreeEndsAreRoundedSoNothingSlipsPastTheTip) {
    // The ball travels along the chain's own line into its end point.
    for (bool oneSided : {false, true}) {
        // No gravity, so the ball keeps to the line of the chain until it meets the tip.
        PhysicsWorld world({0.0f, 0.0f});
        BodyId wall = world.CreateBody({});
        ChainGeometry chain;
        chain.vertices = {{0.0f, 0.0f}, {5.0f, 0.0f}};
        chain.oneSided = oneSided;
        world.AddChain(wall, chain);
        // A one-sided chain listed left to right is solid below: come in just on that side.
        Made ball = MakeBall(world, {-3.0f, oneSided ? -0.01f : 0.0f});
        world.SetLinearVelocity(ball.body, {5.0f, 0.0f});
        StepSeconds(world, 1.5f);
        // Unhindered, the ball would get from -3 to 4.5 in 1.5 s; staying left of zero means the
        // end point stopped it or threw it back.
        EXPECT_LT(world.GetPosition(ball.body).x, 0.0f) << "one-sided " << oneSided;
    }
}

TEST(Shapes, BoxOnChainGroundRestsFlat) {
    PhysicsWorld world;
    MakeGround(world, -10.0f, 10.0f, 0.5f);
    BodyDef bd;
    bd.type = BodyType::Dynamic;
    // At x = 0.3 the box reaches from -0.2 to 0.8 and so lands across the vertices at 0 and 0.5,
    // where a seam could tilt it.
    bd.position = {0.3f, 2.0f};
    BodyId box = world.CreateBody(bd);
    world.AddBox(box, {{0.5f, 0.25f}, {}, 0.0f});
    StepSeconds(world, 3.0f);
    // The centre rests one half-height above the ground; the angle below is in degrees, so its
    // tolerance is half a degree.
    EXPECT_NEAR(world.GetPosition(box).y, 0.25f, 0.02f);
    EXPECT_NEAR(world.GetAngle(box), 0.0f, 0.5f);
}

TEST(Queries, OverlapPointFindsEnabledShapesUnderThePoint) {
    PhysicsWorld world({0.0f, 0.0f});
    Made ground = MakeGround(world);
    Made sensor = MakeSensor(world, {0.0f, 2.0f}, {1.0f, 1.0f});
    Made ball = MakeBall(world, {0.5f, 2.0f});
    BodyDef bd;
    bd.position = {5.0f, 5.0f};
    // Turned by 45 degrees, the box has its tips sqrt(2), about 1.41, from the centre. The point
    // at y = 6.3 is inside the upper tip at 6.41 but would be outside the unturned box, which ends
    // at 6. For (5.9, 5.9) it is the reverse.
    bd.angle = 45.0f;
    BodyId rotated = world.CreateBody(bd);
    ShapeId diamond = world.AddBox(rotated, {{1.0f, 1.0f}, {}, 0.0f});

    // The world has not been stepped yet: queries have to see shapes where they were created.
    std::vector<ShapeId> both = world.OverlapPoint({0.5f, 2.1f});
    EXPECT_EQ(both, (std::vector<ShapeId>{sensor.shape, ball.shape}));  // in id order
    EXPECT_EQ(world.OverlapPoint({-0.5f, 2.0f}), (std::vector<ShapeId>{sensor.shape}));
    EXPECT_TRUE(world.OverlapPoint({0.0f, 0.0f}).empty());  // a chain encloses nothing
    EXPECT_EQ(world.OverlapPoint({5.0f, 6.3f}), (std::vector<ShapeId>{diamond}));  // the tip
    EXPECT_TRUE(world.OverlapPoint({5.9f, 5.9f}).empty());  // the box's corner, not the diamond
    // Disabling takes effect on the next query, again without a step.
    world.SetEnabled(ball.shape, false);
    EXPECT_EQ(world.OverlapPoint({0.5f, 2.1f}), (std::vector<ShapeId>{sensor.shape}));
    (void)ground;
}

TEST(Queries, OutlinesAreInWorldSpace) {
    PhysicsWorld world;
    BodyDef bd;
    bd.position = {10.0f, 0.0f};
    // A turn of 90 degrees maps a local (x, y) to (-y, x), and the body position is added after
    // that. The circle's centre (0, 1) becomes (-1, 0) and ends at (9, 0), and the loop corner (1,
    // 1) ends at (9, 1).
    bd.angle = 90.0f;
    BodyId body = world.CreateBody(bd);
    ShapeId box = world.AddBox(body, {{1.0f, 0.5f}, {2.0f, 0.0f}, 0.0f});
    ShapeId circle = world.AddCircle(body, {0.5f, {0.0f, 1.0f}});
    ChainGeometry loop;
    loop.vertices = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    loop.loop = true;
    ShapeId chain = world.AddChain(body, loop);

    ShapeOutline b = world.GetShapeOutline(box);
    EXPECT_EQ(b.kind, ShapeKind::Box);
    ASSERT_EQ(b.points.size(), 4u);
    // The mean of the corners is the centre whichever corner the outline starts with.
    Vec2 centre;
    for (Vec2 p : b.points)
        centre += p / 4.0f;
    EXPECT_NEAR(centre.x, 10.0f, 1e-4f);  // offset (2, 0) turned by 90 degrees
    EXPECT_NEAR(centre.y, 2.0f, 1e-4f);
    // Absolute distances keep the check independent of corner order; the half-extents 1.0 and 0.5
    // have swapped axes.
    for (Vec2 p : b.points) {
        EXPECT_NEAR(std::fabs(p.x - 10.0f), 0.5f, 1e-4f);  // long side now vertical
        EXPECT_NEAR(std::fabs(p.y - 2.0f), 1.0f, 1e-4f);
    }
    ShapeOutline c = world.GetShapeOutline(circle);
    EXPECT_NEAR(c.center.x, 9.0f, 1e-4f);
    EXPECT_NEAR(c.center.y, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(c.radius, 0.5f);
    // The number of points used to draw a circle is left open; each one just has to lie on it.
    for (Vec2 p : c.points)
        EXPECT_NEAR(Vec2::Distance(p, c.center), 0.5f, 1e-4f);
    ShapeOutline l = world.GetShapeOutline(chain);
    EXPECT_TRUE(l.closed);
    // Closing is told by the flag, so the first vertex is not repeated at the end.
    ASSERT_EQ(l.points.size(), 4u);
    // Index 2 must still be the third vertex given, so the order of the list is kept as well.
    EXPECT_NEAR(l.points[2].x, 9.0f, 1e-4f);
    EXPECT_NEAR(l.points[2].y, 1.0f, 1e-4f);

    world.SetEnabled(circle, false);
    // Unlike OverlapPoint, outlines and the shape list still cover a disabled shape, which is only
    // marked as such.
    EXPECT_FALSE(world.GetShapeOutline(circle).enabled);
    EXPECT_EQ(world.Shapes(body), (std::vector<ShapeId>{box, circle, chain}));
}

// A handle kept after its body is destroyed must stay dead, even once a new body sits in the same
// slot; otherwise old references would act on a body they never meant.
TEST(Queries, BodiesListsTheLivingOnlyAndHandlesAreNotReused) {
    PhysicsWorld world;
    BodyId a = world.CreateBody({});
    BodyId b = world.CreateBody({});
    BodyId c = world.CreateBody({});
    world.DestroyBody(b);
    EXPECT_EQ(world.Bodies(), (std::vector<BodyId>{a, c}));
    EXPECT_EQ(world.BodyCount(), 2u);
    BodyId d = world.CreateBody({});  // takes b's slot, but not its handle
    EXPECT_NE(d, b);
    EXPECT_FALSE(world.IsAlive(b));
    EXPECT_TRUE(world.IsAlive(d));
    // Default-made handles refer to nothing, so they can serve as the "no body" and "no shape"
    // values.
    EXPECT_FALSE(world.IsAlive(BodyId{}));
    EXPECT_FALSE(world.IsAlive(ShapeId{}));
    // The new body takes its own user data under its new handle.
    world.SetBodyUserData(d, 99);
    EXPECT_EQ(world.GetBodyUserData(d), 99u);
}

}  // namespace
