/*
 * Checks how pointer, button and key input reaches an Input from two sources: SDL events
 * translated by SdlInput, and timed JSON scripts parsed and fed by InputScript. The tests build an
 * event or a script, hand it to the Input and read its pointer or button state back. BeginFrame
 * clears the per-frame flags while what is held stays held, so the order of BeginFrame, feeding
 * and reading decides what a check sees. The parse tests are driven by a table and compare either
 * the parsed event or the wording of the error. The log is one shared instance, so the test that
 * reads it clears it before and after.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/SdlInput.h"

using namespace engine;

namespace {

// Builds a left-button or motion event at a window position. `which` is the mouse that sent it;
// SDL_TOUCH_MOUSEID there marks an event SDL made up from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union: motion and button events keep their position in different members, so
    // filling the wrong one would leave the handler reading other fields.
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

// SDL gives touch positions as fractions of the window, not in pixels as for the mouse, so x and y
// run from 0 to 1 and the tests expect them multiplied by the drawable size.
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
    // 0.5 * 540 = 270 and 0.25 * 960 = 240. Had the echoed mouse press counted, the pointer would
    // be at (10, 10).
    EXPECT_EQ(input.pointer().position, (Vec2{270, 240}));
    // A second finger is not the pointer.
    sdl.Handle(input, Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), {1, 1}, 540, 960);
    sdl.Handle(input, Finger(SDL_FINGERUP, 8, 0.1f, 0.1f), {1, 1}, 540, 960);
    // Finger 8 has gone down and up by now; its release must not end the press that finger 7 still
    // holds.
    EXPECT_TRUE(input.pointer().pressed);
    sdl.Handle(input, Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f), {1, 1}, 540, 960);
    // 0.25 * 540 = 135 and 0.5 * 960 = 480, from the finger that pressed first.
    EXPECT_EQ(input.pointer().position, (Vec2{135, 480}));
    sdl.Handle(input, Finger(SDL_FINGERUP, 7, 0.25f, 0.5f), {1, 1}, 540, 960);
    EXPECT_FALSE(input.pointer().pressed);
    // No BeginFrame has come since the press, so both edges show in the same frame: a touch
    // shorter than a frame is still seen although `pressed` is already false.
    EXPECT_TRUE(input.pointer().downThisFrame);
    EXPECT_TRUE(input.pointer().upThisFrame);
}

TEST(SdlInput, MousePositionsAreScaledToDrawablePixels) {
    Input input;
    SdlInput sdl;
    // The pair {2, 2} is the number of drawable pixels per window unit on each axis, so (100, 200)
    // becomes (200, 400).
    sdl.Handle(input, Mouse(SDL_MOUSEBUTTONDOWN, 100, 200), {2, 2}, 1080, 1920);
    EXPECT_EQ(input.pointer().position, (Vec2{200, 400}));
    // A drag that leaves the window keeps being tracked (SDL reports it while captured).
    sdl.Handle(input, Mouse(SDL_MOUSEMOTION, -30, 1200), {2, 2}, 1080, 1920);
    // Positions are scaled but not clamped: -30 * 2 = -60 lies left of the window and 1200 * 2 =
    // 2400 lies below its height of 1920.
    EXPECT_EQ(input.pointer().position, (Vec2{-60, 2400}));
    EXPECT_TRUE(input.pointer().pressed);
}

TEST(InputScript, FeedsEachEventOnceInTheFrameThatReachesItsTime) {
    // The events are out of time order on purpose: the move at 0.0 stands between two events at
    // 0.05. They must play by time, and the two that share a time must keep their order in the
    // file, down before up.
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
    // This frame runs from about 0.017 to 0.033 s, so nothing is due in it.
    script.Feed(input, 1.0 / 60, 2.0 / 60);
    EXPECT_FALSE(input.pointer().downThisFrame);
    input.BeginFrame();
    script.Feed(input, 2.0 / 60, 3.0 / 60);  // 0.05 s is reached in this frame
    // 3.0 / 60 is exactly the script's 0.05, so an event that falls on the end of a frame belongs
    // to that frame.
    EXPECT_TRUE(input.pointer().downThisFrame);
    EXPECT_TRUE(input.pointer().upThisFrame);
    EXPECT_EQ(input.pointer().position, (Vec2{3, 4}));
    input.BeginFrame();
    // The window starts at 0.05 again and is long enough to take in everything left, so an event
    // fed twice would show up here.
    script.Feed(input, 3.0 / 60, 10.0);
    EXPECT_FALSE(input.pointer().upThisFrame);
}

TEST(Input, ADragIsAMoveWhileHeldThatGoesSomewhere) {
    Input input;
    input.BeginFrame();
    input.PointerMove({5, 5});  // hovering
    EXPECT_FALSE(input.pointer().draggedThisFrame);
    // From here on the pointer is held, and a move counts as a drag only if it also changes the
    // position.
    input.PointerDown({5, 5});
    input.PointerMove({5, 5});  // held, but still
    EXPECT_FALSE(input.pointer().draggedThisFrame);
    input.PointerMove({9, 5});
    EXPECT_TRUE(input.pointer().draggedThisFrame);
    // The drag flag lasts one frame, even though the button is still held.
    input.BeginFrame();
    EXPECT_FALSE(input.pointer().draggedThisFrame);
    input.PointerUp({12, 5});  // the release's own place is no drag
    EXPECT_FALSE(input.pointer().draggedThisFrame);
}

TEST(InputScript, BadFilesNameTheEventAtFault) {
    // In turn: not a list, a tap without a target, a negative time, a coordinate that is text, no
    // time at all, and JSON that breaks off. Only the file's name is looked for here; the index of
    // the event is checked by the table of parse cases below.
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
            // Reached only when Parse returns without throwing. It records the failure and lets
            // the loop go on to the other texts.
            ADD_FAILURE() << "accepted " << text;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("shots.json"), std::string::npos) << e.what();
        }
    }
}

// One event after a good one, so that the index in the message is checked too.
struct ParseCase {
    // Also becomes the test's name in the suite, so it must be unique and made of letters and
    // digits.
    const char* name;
    // One JSON value, placed as it stands into the list that the test builds around it.
    const char* event;
    // A fragment to be found somewhere in the message, not the whole of it.
    const char* problem;  // null: accepted
    // This and the fields below are compared only for accepted cases; a refused case can leave
    // them out.
    InputScript::Action action = InputScript::Action::Move;
    Vec2 position{};
    const char* target = "";
};

using A = InputScript::Action;
// To add a case, give a row a problem text to have it refused, or nullptr and the values expected
// from it. Accepted rows are compared by time, action, position and target only; the key, focus,
// stick and power they carry are not looked at here. A row with a target expects the position to
// stay at its default, since the place is found only when the script is fed.
const ParseCase kParseCases[] = {
    {"PointDown", R"({"t": 1, "action": "down", "x": 1.5, "y": 2})", nullptr, A::Down, {1.5f, 2}},
    {"PointMove", R"({"t": 1, "action": "move", "x": -3, "y": 4})", nullptr, A::Move, {-3, 4}},
    {"PointUp", R"({"t": 1, "action": "up", "x": 0, "y": 9})", nullptr, A::Up, {0, 9}},
    {"TapByName",
     R"({"t": 1, "action": "tap", "target": "BotonPausa"})",
     nullptr,
     A::Tap,
     {},
     "BotonPausa"},
    {"DownByPath",
     R"({"t": 1, "action": "down", "target": "CanvasPausa/BotonPausa"})",
     nullptr,
     A::Down,
     {},
     "CanvasPausa/BotonPausa"},
    {"UpByName",
     R"({"t": 1, "action": "up", "target": "BotonPausa"})",
     nullptr,
     A::Up,
     {},
     "BotonPausa"},
    {"NotAnObject", R"(3)", "expected an object"},
    {"UnknownAction", R"({"t": 1, "action": "press", "x": 0, "y": 0})", "\"action\" must be"},
    {"TapWithoutTarget", R"({"t": 1, "action": "tap"})", "\"tap\" needs a \"target\""},
    {"TapAtAPoint", R"({"t": 1, "action": "tap", "x": 0, "y": 0})", "\"tap\" needs a \"target\""},
    {"TapEmptyTarget", R"({"t": 1, "action": "tap", "target": ""})", "non-empty"},
    {"TapTargetNotText", R"({"t": 1, "action": "tap", "target": 7})", "non-empty"},
    {"TapTargetAndPoint", R"({"t": 1, "action": "tap", "target": "A", "x": 0, "y": 0})",
     "not both"},
    {"DownTargetAndX", R"({"t": 1, "action": "down", "target": "A", "x": 0})", "not both"},
    {"MoveByName", R"({"t": 1, "action": "move", "target": "A"})", "\"move\" takes"},
    {"DownWithNeither", R"({"t": 1, "action": "down"})", "expected a number \"x\""},
    {"UpWithoutY", R"({"t": 1, "action": "up", "x": 0})", "expected a number \"y\""},
    {"EmptyNameInPath", R"({"t": 1, "action": "tap", "target": "Canvas//Boton"})", "empty name"},
    {"PathEndsInSlash", R"({"t": 1, "action": "tap", "target": "Canvas/"})", "empty name"},
    {"PathStartsWithSlash", R"({"t": 1, "action": "tap", "target": "/Boton"})", "empty name"},
    {"TargetWithoutTime", R"({"action": "tap", "target": "A"})", "expected a number \"t\""},
    {"KeyDown", R"({"t": 1, "action": "keydown", "key": "left"})", nullptr, A::KeyDown},
    {"KeyUp", R"({"t": 1, "action": "keyup", "key": "confirm"})", nullptr, A::KeyUp},
    {"EscapeDown", R"({"t": 1, "action": "keydown", "key": "escape"})", nullptr, A::KeyDown},
    {"EscapeUp", R"({"t": 1, "action": "keyup", "key": "escape"})", "only goes down"},
    {"UnknownKey", R"({"t": 1, "action": "keydown", "key": "F13"})", "is none of"},
    {"KeyNotText", R"({"t": 1, "action": "keydown", "key": 3})", "expected a string \"key\""},
    {"KeyAtAPoint", R"({"t": 1, "action": "keydown", "key": "up", "x": 0, "y": 0})", "not a point"},
    {"FocusLost", R"({"t": 1, "action": "focus", "focused": false})", nullptr, A::Focus},
    {"FocusWithoutState", R"({"t": 1, "action": "focus"})", "\"focus\" needs \"focused\""},
    {"Aim", R"({"t": 1, "action": "aim", "stick": [0, 1], "power": 0.5})", nullptr, A::Aim},
    {"AimLetGo", R"({"t": 1, "action": "aim"})", nullptr, A::Aim},
    {"AimStickTooLong", R"({"t": 1, "action": "aim", "stick": [3, 0]})", "length 1"},
    {"AimStickNotAPair", R"({"t": 1, "action": "aim", "stick": [1]})", "[x, y]"},
    {"AimPowerPastFull", R"({"t": 1, "action": "aim", "power": 1.5})", "from 0 to 1"},
    {"AimAtAPoint", R"({"t": 1, "action": "aim", "x": 0, "y": 0})", "not a point"},
    {"PointWithKey", R"({"t": 1, "action": "down", "x": 0, "y": 0, "key": "up"})",
     "only \"keydown\" and \"keyup\" take"},
};

class InputScriptParse : public ::testing::TestWithParam<ParseCase> {};

// Wraps the case's event in a two-event script and parses it. A refused case must throw with the
// file, the index and the problem in its message; an accepted one must give the expected second
// event.
TEST_P(InputScriptParse, AcceptsPointsAndTargetsAndNamesTheEventAtFault) {
    const ParseCase& c = GetParam();
    // The good event takes index 0, so the case is event 1. A parser that always reported the
    // first index would be caught by this.
    const std::string text =
        std::string(R"([{"t": 0.5, "action": "down", "x": 0, "y": 0}, )") + c.event + "]";
    if (c.problem) {
        try {
            InputScript::Parse(text, "taps.json");
            ADD_FAILURE() << "accepted " << c.event;
        } catch (const ContentError& e) {
            const std::string what = e.what();
            // rfind with a start of 0 can match only at the beginning, so this asks that the
            // message start with the file and the index.
            EXPECT_EQ(what.rfind("taps.json: event 1: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.problem), std::string::npos) << what;
        }
        // A refused case ends here; parsing the same text again below would throw out of the test.
        return;
    }
    const InputScript script = InputScript::Parse(text, "taps.json");
    // Stops the test before events()[1] is read from a list that is too short.
    ASSERT_EQ(script.events().size(), 2u);
    const InputScript::Event& e = script.events()[1];
    EXPECT_EQ(e.t, 1.0);
    EXPECT_EQ(e.action, c.action);
    EXPECT_EQ(e.position, c.position);
    EXPECT_EQ(e.target, c.target);
}

// GoogleTest finds this by argument type, so it has to stay in the namespace of ParseCase. Without
// it a failing case is printed as raw bytes.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.name;
}

INSTANTIATE_TEST_SUITE_P(Events, InputScriptParse, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A stick recorded as the pad gave it (already of length 1) plays back bit for bit: found by
// fuzzing, a second normalising moved the direction in its last bits on every playback.
TEST(InputScript, ARecordedStickReadsBackAsItWasRecorded) {
    // The first pair has a length of about 1.00000007, as near to 1 as floats often get; dividing
    // by that length again could change its last bits. The last pair is exactly 1 long.
    const Vec2 sticks[] = {
        {-0.5999957323074341f, 0.8000032901763916f},
        Vec2{-0.6f, 0.800009f}.Normalized(),
        Vec2{0.3f, -0.1f}.Normalized(),
        {0.0f, 1.0f},
    };
    for (const Vec2& stick : sticks) {
        SCOPED_TRACE(std::to_string(stick.x) + ", " + std::to_string(stick.y));
        RecordedEvent aim;
        aim.t = 1.0;
        aim.kind = RecordedEvent::Kind::Aim;
        aim.aim.stick = stick;
        // Goes the whole way round, from a recorded event to text and back, so the text must carry
        // enough digits to give the same floats again.
        const std::string text = InputScript::FormatRecording({aim});
        const InputScript script = InputScript::Parse(text, "rec.json");
        ASSERT_EQ(script.events().size(), 1u);
        // The stick is optional, as an aim event may come without one, so it is checked before it
        // is read.
        ASSERT_TRUE(script.events()[0].aim.stick.has_value());
        // Exact equality is the point here: a comparison with a tolerance would let through the
        // drift this test guards against.
        EXPECT_EQ(script.events()[0].aim.stick->x, stick.x);
        EXPECT_EQ(script.events()[0].aim.stick->y, stick.y);
    }
    // A direction written by hand is still made of length 1.
    const InputScript byHand =
        InputScript::Parse(R"([{"t": 1, "action": "aim", "stick": [0.6, 0.801]}])", "in.json");
    // The length of (0.6, 0.801) is about 1.0008: close enough to 1 to be accepted, yet too far
    // off to be kept as written. Dividing by it brings y down to about 0.8004.
    EXPECT_NEAR(byHand.events()[0].aim.stick->Length(), 1.0f, 1e-6f);
    EXPECT_NE(byHand.events()[0].aim.stick->y, 0.801f);
}

// Each device's hold on a button is kept apart. The button is held while at least one device holds
// it, and pressed only when it goes from held by none to held.
TEST(Input, ButtonsHeldOnTwoDevicesAreLetGoOnlyByBoth) {
    Input input;
    input.SetButton(Button::Left, InputDevice::Keyboard, true);
    EXPECT_TRUE(input.pressed(Button::Left));
    // Clears the keyboard's press, so that the next check sees only what the gamepad adds.
    input.BeginFrame();
    input.SetButton(Button::Left, InputDevice::Gamepad, true);
    EXPECT_FALSE(input.pressed(Button::Left));  // already held
    // Lets go of the gamepad's buttons alone; the keyboard still holds Left.
    input.ReleaseAll(InputDevice::Gamepad);
    EXPECT_TRUE(input.held(Button::Left));
    input.SetButton(Button::Left, InputDevice::Keyboard, false);
    EXPECT_FALSE(input.held(Button::Left));
}

TEST(InputScript, KeysHoldUntilLetGoAndEscapeIsAPress) {
    InputScript script = InputScript::Parse(R"([
        {"t": 0.01, "action": "keydown", "key": "left"},
        {"t": 0.03, "action": "keydown", "key": "escape"},
        {"t": 0.06, "action": "keyup", "key": "left"}
    ])",
                                            "keys.json");
    Input input;
    std::vector<std::string> seen;
    for (int frame = 0; frame < 4; ++frame) {
        input.BeginFrame();
        script.Feed(input, frame / 60.0, (frame + 1) / 60.0);
        // Writes each frame as letters: P for pressed, H for held, E for escape.
        seen.push_back(std::string(input.pressed(Button::Left) ? "P" : "") +
                       (input.held(Button::Left) ? "H" : "") + (input.escapePressed() ? "E" : ""));
    }
    // Frame 0 ends at 0.0167 s and takes the keydown at 0.01: "PH". Frame 1 ends at 0.0333 and
    // takes escape at 0.03: "HE". Frame 2 has no event, so Left is merely held and escape is gone
    // without a keyup. Frame 3 ends at 0.0667 and takes the keyup at 0.06, leaving nothing.
    EXPECT_EQ(seen, (std::vector<std::string>{"PH", "HE", "H", ""}));
}

// Sets the key by its keycode, the symbol under the current layout, and not by scancode. `repeat`
// marks a keydown sent because the key is still held.
SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST(SdlInput, ArrowsLettersAndEnterAreGameButtonsHeldUntilReleasedOrFocusLost) {
    struct Case {
        SDL_Keycode key;
        Button button;
    };
    // Several keys share one button, and each row is run through the whole cycle: press, repeat,
    // release, press again and loss of focus.
    const Case cases[] = {{SDLK_LEFT, Button::Left},
                          {SDLK_a, Button::Left},
                          {SDLK_RIGHT, Button::Right},
                          {SDLK_d, Button::Right},
                          {SDLK_UP, Button::Up},
                          {SDLK_w, Button::Up},
                          {SDLK_DOWN, Button::Down},
                          {SDLK_s, Button::Down},
                          {SDLK_SPACE, Button::Confirm},
                          {SDLK_RETURN, Button::Confirm},
                          {SDLK_KP_ENTER, Button::Confirm},
                          {SDLK_BACKSPACE, Button::Back}};
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        // A new pair for each key, so that nothing held in one case can carry over into the next.
        Input input;
        SdlInput sdl;
        input.BeginFrame();
        EXPECT_TRUE(sdl.Handle(input, Key(SDL_KEYDOWN, c.key), {1, 1}, 540, 960));
        EXPECT_TRUE(input.pressed(c.button));
        input.BeginFrame();
        // The desktop's own repeat is no new press: holding is timed by the game.
        sdl.Handle(input, Key(SDL_KEYDOWN, c.key, true), {1, 1}, 540, 960);
        EXPECT_FALSE(input.pressed(c.button));
        EXPECT_TRUE(input.held(c.button));
        sdl.Handle(input, Key(SDL_KEYUP, c.key), {1, 1}, 540, 960);
        EXPECT_FALSE(input.held(c.button));
        // Held when the window loses focus: the release comes to another window, so let go here.
        sdl.Handle(input, Key(SDL_KEYDOWN, c.key), {1, 1}, 540, 960);
        SDL_Event lost{};
        lost.type = SDL_WINDOWEVENT;
        lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        // The focus event lets go of the keys and yet Handle returns false for it, unlike the key
        // press above, which returns true.
        EXPECT_FALSE(sdl.Handle(input, lost, {1, 1}, 540, 960));
        EXPECT_FALSE(input.held(c.button));
    }
}

// Frames of 1/60 s from 0, with targets placed by `resolve`.
struct Frames {
    InputScript script;
    // Left empty, it places no target, and every event that names one is missed.
    InputScript::TargetResolver resolve;
    Input input;
    int frame = 0;

    // Plays one frame and returns the pointer state kept inside `input`. The reference shows the
    // newest frame after each call, so check one frame before asking for the next.
    const PointerState& Next() {
        input.BeginFrame();
        // Both ends are worked out from the frame's number and not summed up, so the end of one
        // frame is the very same double as the start of the next and no event falls between them.
        script.Feed(input, frame / 60.0, (frame + 1) / 60.0, resolve);
        ++frame;
        return input.pointer();
    }
};

TEST(InputScript, ATapPressesOnItsTargetAndLetsGoThereOnTheNextFrame) {
    Frames f;
    f.resolve = [](const std::string& target) -> std::optional<Vec2> {
        if (target == "Boton") return Vec2{100, 200};
        return std::nullopt;
    };
    // A tap in the second frame, and a press elsewhere in the frame of its release.
    f.script = InputScript::Parse(R"([{"t": 0.02, "action": "tap", "target": "Boton"},
                                      {"t": 0.04, "action": "down", "x": 5, "y": 6}])",
                                  "taps.json");
    // The first frame ends at about 0.0167 s, before the tap at 0.02.
    f.Next();
    const PointerState& pressed = f.Next();
    EXPECT_TRUE(pressed.downThisFrame);
    EXPECT_FALSE(pressed.upThisFrame);
    EXPECT_TRUE(pressed.pressed);
    EXPECT_EQ(pressed.downPosition, (Vec2{100, 200}));
    // The release comes first in its frame, at the tap's point; then the new press.
    const PointerState& next = f.Next();
    // This frame runs from 0.0333 to 0.05 s and holds both the release left over from the tap and
    // the press at 0.04. Were the press to come first, the tap's release would end it.
    EXPECT_TRUE(next.upThisFrame);
    EXPECT_TRUE(next.downThisFrame);
    EXPECT_EQ(next.downPosition, (Vec2{5, 6}));
    EXPECT_TRUE(f.script.missedTargets().empty());
}

TEST(InputScript, TwoTapsInOneFrameEachPressAndRelease) {
    Frames f;
    f.resolve = [](const std::string& target) -> std::optional<Vec2> {
        return target == "A" ? Vec2{1, 1} : Vec2{2, 2};
    };
    // Both times fall in the first frame, which ends at about 0.0167 s, so the second tap arrives
    // while the first is still down.
    f.script = InputScript::Parse(R"([{"t": 0.001, "action": "tap", "target": "A"},
                                      {"t": 0.002, "action": "tap", "target": "B"}])",
                                  "taps.json");
    const PointerState& first = f.Next();
    // The first tap is let go before the second presses: a whole tap, then a press.
    EXPECT_TRUE(first.downThisFrame);
    EXPECT_TRUE(first.upThisFrame);
    EXPECT_TRUE(first.pressed);
    // The pointer ends at B, held by the second tap.
    EXPECT_EQ(first.position, (Vec2{2, 2}));
    const PointerState& second = f.Next();
    // Only B's release is left for this frame; A's was already played before B's press.
    EXPECT_TRUE(second.upThisFrame);
    EXPECT_FALSE(second.pressed);
}

TEST(InputScript, TargetsThatCannotBePlacedAreLoggedSkippedAndListed) {
    // Contains looks through the lines kept so far, so older ones have to go first.
    Log::Instance().Clear();
    Frames f;  // no resolver: no target can be placed
    f.script = InputScript::Parse(R"([{"t": 0.0, "action": "tap", "target": "Canvas/Boton"},
                                      {"t": 0.01, "action": "down", "target": "Otro"},
                                      {"t": 0.01, "action": "move", "x": 7, "y": 8},
                                      {"t": 0.02, "action": "up", "target": "Otro"}])",
                                  "taps.json");
    // The first frame takes the events up to 0.01 s and the second takes the one at 0.02. A
    // skipped tap must leave no release behind either, which would show in the second frame.
    for (int i = 0; i < 3; ++i) {
        const PointerState& p = f.Next();
        EXPECT_FALSE(p.pressed || p.downThisFrame || p.upThisFrame) << "frame " << i;
    }
    EXPECT_EQ(f.input.pointer().position, (Vec2{7, 8})) << "the point events still play";
    // Each failed event is listed with its own time, so "Otro" stands there twice.
    EXPECT_EQ(
        f.script.missedTargets(),
        (std::vector<InputScript::Miss>{{0.0, "Canvas/Boton"}, {0.01, "Otro"}, {0.02, "Otro"}}));
    EXPECT_TRUE(Log::Instance().Contains("Input target not found: Canvas/Boton"));
    EXPECT_TRUE(Log::Instance().Contains("Input target not found: Otro"));
    Log::Instance().Clear();
}

}  // namespace
