/*
 * Runs cameras, the follow camera, particle bursts, trails and sprite visibility inside small
 * worlds, each built by its own test. A test sets up objects, moves them or changes a setting,
 * lets RunFrames play a number of fixed steps where time matters, and reads the component's state.
 * MainCamera supplies the tagged camera that the view tests need.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/FollowCamera.h"
#include "engine/gfx/ParticleBurst.h"
#include "engine/gfx/SpriteRenderer.h"

using namespace engine;

namespace {

// Every frame has the same length, so at a given time scale a frame count stands for a fixed span
// of game time and the results do not hang on the machine's speed.
void RunFrames(World& world, int frames) {
    for (int i = 0; i < frames; ++i) {
        world.Step(Time::kHeadlessFrameStep);
        world.EndFrame();
    }
}

// `size` is half the view's height in world units; the width follows from the screen. The returned
// camera belongs to the world, so it must not be used once the world or its object is gone.
Camera& MainCamera(World& world, Vec2 at, float size) {
    GameObject& o = world.CreateObject("Main Camera");
    o.SetTag("MainCamera");
    o.transform().SetLocalPosition({at, -10});
    auto& camera = o.AddComponent<Camera>();
    camera.orthographicSize = size;
    return camera;
}

TEST(CameraTest, ScreenAndWorldPointsRoundTrip) {
    World world;
    world.screen() = {540, 960};
    Camera& camera = MainCamera(world, {10, 5}, 6);
    EXPECT_EQ(camera.ScreenToWorldPoint({270, 480}), (Vec2{10, 5}));
    Vec2 topLeft = camera.ScreenToWorldPoint({0, 0});
    // The half width is 6 * 540 / 960 = 3.375, so the left edge lies at 6.625. World y grows
    // upwards while screen y grows downwards, so pixel row 0 is at 5 + 6 = 11.
    EXPECT_NEAR(topLeft.x, 10 - 6 * 540.0f / 960.0f, 1e-4f);
    EXPECT_NEAR(topLeft.y, 11, 1e-4f);
    Vec2 back = camera.WorldToScreenPoint(camera.ScreenToWorldPoint({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3f);
    EXPECT_NEAR(back.y, 456, 1e-3f);
    // The view follows the screen's shape.
    world.screen() = {960, 540};
    EXPECT_NEAR(camera.HalfExtents().x, 6 * 960.0f / 540.0f, 1e-4f);
}

// The main camera is kept between calls; every change that can make another camera the main
// one is seen at once, in two worlds side by side as well.
TEST(CameraTest, MainFollowsTagsSwitchesAndDestruction) {
    World world;
    GameObject& spareObject = world.CreateObject("Spare");
    auto& spare = spareObject.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), &spare);  // no tagged camera: the first active one
    Camera& main = MainCamera(world, {0, 0}, 5);
    // The tagged camera wins although the spare one was created first.
    EXPECT_EQ(Camera::Main(world), &main);
    World other;
    // A world without a camera gives null, and asking it must not disturb the answer kept for the
    // first world.
    EXPECT_EQ(Camera::Main(other), nullptr);
    auto& elsewhere = other.CreateObject("Cam").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(other), &elsewhere);
    EXPECT_EQ(Camera::Main(world), &main);
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), &spare);
    main.SetEnabled(true);
    main.gameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::Main(world), &spare);
    spareObject.SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(world), &spare);
    spareObject.SetActive(false);
    // Neither object is both tagged and active now, so the choice falls back to the one camera
    // still active.
    EXPECT_EQ(Camera::Main(world), &main);
    spareObject.SetActive(true);
    EXPECT_EQ(Camera::Main(world), &spare);
    world.Destroy(spareObject);
    EXPECT_EQ(Camera::Main(world), &main);  // at once, before the frame frees it
    RunFrames(world, 1);
    EXPECT_EQ(Camera::Main(world), &main);
    world.Destroy(main.gameObject());
    RunFrames(world, 1);
    EXPECT_EQ(Camera::Main(world), nullptr);
}

TEST(FollowCameraTest, KeepsTheTargetInViewInsideTheConfinerAndCanBeTakenOff) {
    World world;
    world.screen() = {540, 960};
    Camera& camera = MainCamera(world, {0, 0}, 5);
    GameObject& area = world.CreateObject("MapConfiner");
    auto& confiner = area.AddComponent<CameraConfiner>();
    confiner.bottom = -5;
    confiner.top = 20;
    // The left limit comes from this child's position, the lower one from the confiner's own
    // field. Both limit the edges of the view, not its centre.
    world.CreateObject("Left", &area).transform().SetLocalPosition({-10, 0, 0});
    world.CreateObject("Right", &area).transform().SetLocalPosition({30, 0, 0});
    GameObject& ball = world.CreateObject("Ball");
    GameObject& rig = world.CreateObject("Rig");
    auto& follow = rig.AddComponent<FollowCamera>();
    follow.target = &ball;
    follow.confiner = &area;
    follow.offset = {0, 0};

    ball.transform().SetLocalPosition({12, 3, 0});
    // Two tolerances of 0.05 below leave room for a camera that is still closing the last bit of
    // distance after 120 frames.
    RunFrames(world, 120);
    EXPECT_NEAR(camera.transform().position().x, 12, 0.05f);
    EXPECT_NEAR(camera.transform().position().y, 3, 0.05f);
    // The ball is at z = 0, so this shows that following leaves the camera's depth alone.
    EXPECT_FLOAT_EQ(camera.transform().position().z, -10);

    // Near the confiner's edges the view stops at them.
    ball.transform().SetLocalPosition({-50, -50, 0});
    RunFrames(world, 120);
    // Half the view is 5 * 540 / 960 = 2.81 wide, so the centre stops at x = -7.19; in y it stops
    // at 0, far from the ball at -50.
    EXPECT_NEAR(camera.transform().position().x, -10 + camera.HalfExtents().x, 0.05f);
    EXPECT_NEAR(camera.transform().position().y, -5 + 5, 0.05f);

    // Without control of the camera it leaves it where it is.
    follow.SetDriving(false);
    Vec3 before = camera.transform().position();
    ball.transform().SetLocalPosition({15, 10, 0});
    RunFrames(world, 60);
    EXPECT_EQ(camera.transform().position(), before);
    // Paused game: the follow camera holds still too.
    follow.SetDriving(true);
    world.time().timeScale = 0;
    RunFrames(world, 60);
    // The ball is still at (15, 10), away from the camera, and driving is on again, so only the
    // stopped clock can hold the camera.
    EXPECT_EQ(camera.transform().position(), before);
}

TEST(ParticleBurstTest, ParticlesLiveTheirLifetimeOnGameTime) {
    World world;
    auto& burst = world.CreateObject("Splash").AddComponent<ParticleBurst>();
    burst.count = 30;
    burst.lifetime = 0.5f;
    RunFrames(world, 1);
    burst.Play();
    EXPECT_EQ(burst.particles().size(), 30u);
    world.time().timeScale = 0;
    RunFrames(world, 60);
    // At 1/60 s a frame, 60 frames would be twice the lifetime if the pause did not count.
    EXPECT_EQ(burst.particles().size(), 30u);  // a paused game freezes them
    world.time().timeScale = 1;
    // With steps of 1/60 s these 15 frames are 0.25 s, half the lifetime; the 16 that follow bring
    // the age to 0.52 s, just past it.
    RunFrames(world, 15);
    EXPECT_EQ(burst.particles().size(), 30u);
    EXPECT_LT(burst.ColorOf(burst.particles()[0]).a, 1.0f);  // fading over its life
    RunFrames(world, 16);
    EXPECT_TRUE(burst.particles().empty());
}

TEST(TrailTest, RecordsTheRecentPathAndClears) {
    World world;
    GameObject& ball = world.CreateObject("Ball");
    auto& trail = ball.AddComponent<Trail>();
    trail.time = 0.25f;
    for (int i = 0; i < 30; ++i) {
        ball.transform().SetLocalPosition({i * 0.1f, 0, 0});
        RunFrames(world, 1);
    }
    // Only the last quarter second of the path is kept.
    ASSERT_FALSE(trail.points().empty());
    // At 1/60 s a quarter second is 15 steps, so 16 points with both ends; 17 leaves one to spare.
    EXPECT_LE(trail.points().size(), 17u);
    // Points are kept oldest first; the last frame put the ball at 29 * 0.1.
    EXPECT_NEAR(trail.points().back().position.x, 2.9f, 1e-4f);
    trail.Clear();
    EXPECT_TRUE(trail.points().empty());
    // Switched off, it records nothing; switched on again it starts afresh.
    ball.SetActive(false);
    RunFrames(world, 5);
    ball.SetActive(true);
    // No frame has run since the ball was switched on, so any point here would be an old one.
    EXPECT_TRUE(trail.points().empty());
}

TEST(SpriteRendererTest, KnowsWhetherTheMainCameraSeesIt) {
    World world;
    world.screen() = {540, 960};
    MainCamera(world, {0, 0}, 5);
    GameObject& bird = world.CreateObject("Bird");
    auto& sprite = bird.AddComponent<SpriteRenderer>();
    sprite.size = {1, 1};
    EXPECT_TRUE(sprite.isVisible());
    // The limit is 2.81 + 0.5 = 3.31: at 3.2 a strip of the sprite still shows, at 3.4 none does.
    bird.transform().SetLocalPosition({3.2f, 0, 0});  // half extent 2.81 + half size 0.5
    EXPECT_TRUE(sprite.isVisible());
    bird.transform().SetLocalPosition({3.4f, 0, 0});
    EXPECT_FALSE(sprite.isVisible());
    bird.transform().SetLocalPosition({0, 0, 0});
    bird.SetActive(false);
    // Back in the middle of the view, so only being inactive can hide it.
    EXPECT_FALSE(sprite.isVisible());
}

}  // namespace
