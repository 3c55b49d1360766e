// A gamepad as a player holds it, through SDL's virtual joystick and SDL's own controller
// mapping: the left stick aims, the right trigger sets the power, A shoots, Start pauses and
// B resumes; a pad plugged in mid-hole is heard, one pulled out mid-shot leaves nothing held.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/SdlGamepads.h"
#include "game/level/CheckPause.h"
#include "game/play/Ball.h"
#include "game/play/TouchBall.h"
#include "support/HeadlessGame.h"

namespace {

using engine::Button;
using scenario::HeadlessGame;

constexpr double kDt = engine::Time::kHeadlessFrameStep;

// One virtual gamepad, plugged in while it lives.
class VirtualPad {
  public:
    VirtualPad() {
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                           SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
    }
    ~VirtualPad() { Unplug(); }
    bool plugged() const { return joystick_ != nullptr; }
    void Press(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
    }
    // -1 to 1; the stick's y as SDL has it, down positive.
    void Axis(SDL_GameControllerAxis a, float value) {
        SDL_JoystickSetVirtualAxis(joystick_, a, static_cast<Sint16>(value * 32767.0f));
    }
    void Unplug() {
        if (!joystick_) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
    }

  private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

class Gamepad : public ::testing::Test {
  protected:
    void SetUp() override {
        // No window here to have the focus.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        pads = std::make_unique<engine::SdlGamepads>();
        ASSERT_TRUE(pads->available());
        pad = std::make_unique<VirtualPad>();
        ASSERT_TRUE(pad->plugged()) << SDL_GetError();
        game.Start("Nivel1.1");
        ASSERT_TRUE(game.WaitShotPossible());
        Frames(1);
        ASSERT_EQ(pads->connected(), 1);
    }
    void TearDown() override {
        pad.reset();
        Frames(1);
        pads.reset();
    }
    // Frames with the gamepads' events, as the window feeds them.
    void Frames(int n) {
        app::Runtime& r = game.runtime();
        for (int i = 0; i < n; ++i) {
            r.StartInput(kDt);
            SDL_Event e;
            while (SDL_PollEvent(&e))
                pads->Handle(r.input(), e);
            r.Step(kDt);
            r.EndFrame();
        }
    }
    void Tap(SDL_GameControllerButton b) {
        pad->Press(b, true);
        Frames(1);
        pad->Press(b, false);
        Frames(1);
    }
    float AimAngle() { return game.touch().keyAim().angleDeg(); }

    HeadlessGame game;
    std::unique_ptr<engine::SdlGamepads> pads;
    std::unique_ptr<VirtualPad> pad;
};

TEST_F(Gamepad, TheStickAimsTheTriggerSetsThePowerAndAShoots) {
    const float d = std::sqrt(0.5f);
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, -d);  // up and to the left
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, -d);
    pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    Frames(2);
    ASSERT_TRUE(game.touch().keyAiming());
    EXPECT_NEAR(AimAngle(), 135.0f, 0.1f);
    EXPECT_FLOAT_EQ(game.touch().distance, game.touch().maxDistance);
    // Let go of the stick: the aim stays where it was pointed.
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
    Frames(2);
    EXPECT_NEAR(AimAngle(), 135.0f, 0.1f);
    // The d-pad fine-tunes as the arrow keys do.
    Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_NEAR(AimAngle(), 134.0f, 0.1f);
    EXPECT_FALSE(game.ball().DevuelveTiroRealizado());
    Tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(game.ball().DevuelveTiroRealizado());
    // Up and to the left, at full strength.
    EXPECT_LT(game.touch().force.x, 0.0f);
    EXPECT_GT(game.touch().force.y, 0.0f);
    EXPECT_NEAR(game.touch().force.Length(), game.touch().maxDistance * game.touch().pushForce,
                1e-3f);
    pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    Frames(1);
    ASSERT_TRUE(game.WaitShotOver());
    EXPECT_EQ(game.ball().DevuelveTiros(), 2);
}

TEST_F(Gamepad, StartPausesAndBResumesButNeverPauses) {
    Tap(SDL_CONTROLLER_BUTTON_B);
    Frames(30);
    EXPECT_FALSE(game::CheckPause::Instance()->juegoPausado);
    Tap(SDL_CONTROLLER_BUTTON_START);
    Frames(30);
    EXPECT_TRUE(game::CheckPause::Instance()->juegoPausado);
    EXPECT_EQ(game.world().time().timeScale, 0.0f);
    // Paused, A shoots nothing.
    Tap(SDL_CONTROLLER_BUTTON_A);
    Tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(game.ball().DevuelveTiroRealizado());
    Tap(SDL_CONTROLLER_BUTTON_B);
    Frames(2);
    EXPECT_FALSE(game::CheckPause::Instance()->juegoPausado);
    EXPECT_EQ(game.world().time().timeScale, 1.0f);
    Tap(SDL_CONTROLLER_BUTTON_START);
    Frames(30);
    EXPECT_TRUE(game::CheckPause::Instance()->juegoPausado);
    Tap(SDL_CONTROLLER_BUTTON_START);
    Frames(2);
    EXPECT_FALSE(game::CheckPause::Instance()->juegoPausado);
}

TEST_F(Gamepad, APadPulledOutMidShotLeavesNothingHeldAndAnotherIsHeard) {
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
    pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.5f);
    pad->Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    Frames(30);
    ASSERT_TRUE(game.touch().keyAiming());
    pad->Unplug();
    Frames(1);
    EXPECT_EQ(pads->connected(), 0);
    const engine::Input& input = game.runtime().input();
    EXPECT_FALSE(input.held(Button::Left));
    EXPECT_FALSE(input.analog().stick.has_value());
    EXPECT_FALSE(input.analog().power.has_value());
    // The aim stands still where it was left, and no shot went.
    const float angle = AimAngle();
    Frames(60);
    EXPECT_FLOAT_EQ(AimAngle(), angle);
    EXPECT_FALSE(game.ball().DevuelveTiroRealizado());
    // A new pad plugged in mid-hole takes the aim on and shoots.
    pad = std::make_unique<VirtualPad>();
    ASSERT_TRUE(pad->plugged());
    Frames(1);
    EXPECT_EQ(pads->connected(), 1);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
    Tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(game.ball().DevuelveTiroRealizado());
}

}  // namespace
