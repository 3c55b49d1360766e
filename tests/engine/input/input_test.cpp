#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/content/ContentError.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/SdlInput.h"

using namespace engine;

namespace {

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(SdlInput, TouchesThatAlsoComeAsMouseEventsCountOnce) {
    Input input;
    SdlInput sdl;
    input.BeginFrame();
    sdl.Handle(input, Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), {1, 1}, 540, 960);
    // The same touch, echoed by SDL as a mouse press, must not press again or move the pointer.
    sdl.Handle(input, Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID), {1, 1}, 540, 960);
    EXPECT_TRUE(input.pointer().pressed);
    EXPECT_EQ(input.pointer().position, (Vec2{270, 240}));
    // A second finger is not the pointer.
    sdl.Handle(input, Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), {1, 1}, 540, 960);
    sdl.Handle(input, Finger(SDL_FINGERUP, 8, 0.1f, 0.1f), {1, 1}, 540, 960);
    EXPECT_TRUE(input.pointer().pressed);
    sdl.Handle(input, Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f), {1, 1}, 540, 960);
    EXPECT_EQ(input.pointer().position, (Vec2{135, 480}));
    sdl.Handle(input, Finger(SDL_FINGERUP, 7, 0.25f, 0.5f), {1, 1}, 540, 960);
    EXPECT_FALSE(input.pointer().pressed);
    EXPECT_TRUE(input.pointer().downThisFrame);
    EXPECT_TRUE(input.pointer().upThisFrame);
}

TEST(SdlInput, MousePositionsAreScaledToDrawablePixels) {
    Input input;
    SdlInput sdl;
    sdl.Handle(input, Mouse(SDL_MOUSEBUTTONDOWN, 100, 200), {2, 2}, 1080, 1920);
    EXPECT_EQ(input.pointer().position, (Vec2{200, 400}));
    // A drag that leaves the window keeps being tracked (SDL reports it while captured).
    sdl.Handle(input, Mouse(SDL_MOUSEMOTION, -30, 1200), {2, 2}, 1080, 1920);
    EXPECT_EQ(input.pointer().position, (Vec2{-60, 2400}));
    EXPECT_TRUE(input.pointer().pressed);
}

TEST(InputScript, FeedsEachEventOnceInTheFrameThatReachesItsTime) {
    InputScript script = InputScript::Parse(
        R"([{"t": 0.05, "action": "down", "x": 1, "y": 2},
            {"t": 0.0, "action": "move", "x": 0, "y": 0},
            {"t": 0.05, "action": "up", "x": 3, "y": 4}])",
        "test.json");
    Input input;
    input.BeginFrame();
    script.Feed(input, 0.0, 1.0 / 60);
    EXPECT_FALSE(input.pointer().pressed);
    input.BeginFrame();
    script.Feed(input, 1.0 / 60, 2.0 / 60);
    EXPECT_FALSE(input.pointer().downThisFrame);
    input.BeginFrame();
    script.Feed(input, 2.0 / 60, 3.0 / 60);  // 0.05 s is reached in this frame
    EXPECT_TRUE(input.pointer().downThisFrame);
    EXPECT_TRUE(input.pointer().upThisFrame);
    EXPECT_EQ(input.pointer().position, (Vec2{3, 4}));
    input.BeginFrame();
    script.Feed(input, 3.0 / 60, 10.0);
    EXPECT_FALSE(input.pointer().upThisFrame);
}

TEST(InputScript, BadFilesNameTheEventAtFault) {
    const char* bad[] = {
        R"({"t": 1})",
        R"([{"t": 1, "action": "tap", "x": 0, "y": 0}])",
        R"([{"t": -1, "action": "down", "x": 0, "y": 0}])",
        R"([{"t": 1, "action": "down", "x": "a", "y": 0}])",
        R"([{"action": "down", "x": 0, "y": 0}])",
        R"([{"t": 1, "action": "down", "x": 0)",
    };
    for (const char* text : bad) {
        try {
            InputScript::Parse(text, "shots.json");
            ADD_FAILURE() << "accepted " << text;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("shots.json"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
