// Animators in scene files: the controller inline or from content/animators, and bad
// content named by file and place.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/support/AnimWorld.h"
#include "engine/content/Registry.h"
#include "engine/content/SceneFiles.h"

namespace engine {
namespace {

using testing::AnimWorld;
using testing::CanvasScene;

// Splices `controller` unquoted into the scene text, so the caller decides its JSON type: an
// object such as {"states": []} is an inline controller, while a name has to bring its own quotes,
// as in "\"Pulse\"", to be looked up as a file.
Json WithController(const std::string& controller) {
    return CanvasScene(R"([{"name": "A", "components": [{"type": "Animator", "controller": )" +
                       controller + "}]}]");
}

// Each row loads a one-object scene whose controller has one mistake and expects a ContentError
// that gives both the place and the reason.
TEST(AnimatorContent, BadControllersNameTheirPlace) {
    struct Case {
        std::string controller;
        // Matched as a substring, so a row may leave out the start of the place:
        // "tracks[0].keys[0]: ..." also matches when "states[0].clip." stands before it.
        std::string message;
    } cases[] = {
        {R"({"states": []})", "controller.states: expected a list of states"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1].name: state named twice"},
        {R"({"states": [{"name": "S", "clip": {"tracks": [{"property": "color.x", "keys": [[0, 1]]}]}}]})",
         "states[0].clip.tracks[0].property: unknown property \"color.x\""},
        {R"({"states": [{"name": "S", "clip": {"tracks": [{"property": "active", "keys": [[0]]}]}}]})",
         "tracks[0].keys[0]: expected [time, value]"},
        {R"({"states": [{"name": "S", "clip": {"duration": 0.5, "events": [{"time": 1, "method": "X"}]}}]})",
         "clip.duration: shorter than the clip's last key or event"},
        {R"({"states": [{"name": "S", "clip": {"lenght": 1}}]})", "clip.lenght: unknown key"},
        {R"({"states": [{"name": "S"}], "defaultState": "T"})",
         "defaultState: unknown state \"T\""},
        {R"({"states": [{"name": "S"}], "transitions": [{"from": "S", "to": "S",
            "conditions": [{"param": "Iniciar", "value": true}]}]})",
         "conditions[0].param: unknown parameter \"Iniciar\""},
        {R"({"parameters": [{"name": "F", "type": "float"}], "states": [{"name": "S"}],
            "transitions": [{"from": "any", "to": "S", "conditions": [{"param": "F", "op": "==", "value": 1}]}]})",
         "conditions[0].op: expected \">\" or \"<\" for parameter \"F\""},
        {R"({"parameters": [{"name": "N", "type": "int"}], "states": [{"name": "S"}],
            "transitions": [{"from": "any", "to": "S", "conditions": [{"param": "N", "op": ">", "value": 1.5}]}]})",
         "conditions[0].value: expected an integer"},
        {R"({"parameters": [{"name": "B", "type": "boolean"}], "states": [{"name": "S"}]})",
         "parameters[0].type: expected \"bool\""},
        {R"({"parameters": [{"name": "T", "type": "trigger", "default": true}], "states": [{"name": "S"}]})",
         "parameters[0].default: a trigger has no default"},
        {R"({"states": [{"name": "S", "speedParameter": "VelX"}]})",
         "states[0].speedParameter: no float parameter \"VelX\""},
        {R"({"parameters": [{"name": "VelX", "type": "int"}], "states": [{"name": "S", "speedParameter": "VelX"}]})",
         "states[0].speedParameter: no float parameter \"VelX\""},
        {R"("../secrets")", "bad animator name \"../secrets\""},
        {R"("NoSuchAnimator")", "no animator file content/animators/NoSuchAnimator.json"},
        // Once the file system's own exception for a name too long for a file.
        {"\"" + std::string(300, 'x') + "\"",
         "animator name \"" + std::string(40, 'x') + "...\" is longer than 200 bytes"},
    };
    // A new world for each row, so nothing left by a load that threw halfway can affect the next
    // one.
    for (const Case& c : cases) {
        AnimWorld ui;
        try {
            ui.Load(WithController(c.controller));
            // Reached only when Load returns without throwing. The failure is non-fatal, so the
            // remaining rows still run.
            ADD_FAILURE() << "accepted " << c.controller;
        } catch (const ContentError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.message), std::string::npos)
                << what << "\n  wanted: " << c.message;
            // Checked for every row, bad file names included: the message must also lead back to
            // the component and field in the scene.
            EXPECT_NE(what.find("(Animator).controller"), std::string::npos) << what;
        }
    }
}

TEST(AnimatorContent, ControllersComeFromTheAnimatorsFolder) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path root =
        fs::temp_directory_path() / ("anim_content_" + std::to_string(::getpid()));
    fs::create_directories(root / "content" / "animators");
    // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
    // closed before anything loads it.
    std::ofstream(root / "content" / "animators" / "Pulse.json") << R"({
      "states": [{"name": "Beat", "clip": {"duration": 1, "loop": true, "tracks": [
        {"property": "localScale.xy", "curve": "smooth", "keys": [[0, 1], [0.5, 1.1], [1, 1]]}]}}]})";
    std::ofstream(root / "content" / "animators" / "Broken.json") << R"({"states": [{"name": 3}]})";

    AnimWorld ui;
    // Set before Load, because the name "Pulse" is looked up under this root while the scene
    // loads.
    ui.world.services().Set(std::make_shared<SceneFiles>(root));
    ui.Load(WithController(R"("Pulse")"));
    // 30 frames of 1/60 s reach 0.5 s, the middle key, where the scale peaks at 1.1. The smooth
    // curve is flat there, so a tiny error in the summed time hardly shows.
    ui.Frames(30);
    EXPECT_NEAR(ui.Get("Canvas/A").transform().localScale().x, 1.1f, 1e-4f);
    EXPECT_EQ(Registry::Instance().Inspect(ui.AnimatorOf("Canvas/A"))["controller"]["state"],
              "Beat");

    // Errors inside the file name the file.
    try {
        ui.Load(WithController(R"("Broken")"));
        ADD_FAILURE() << "accepted Broken.json";
    } catch (const ContentError& e) {
        // The file's path comes first, then the place inside it, written just as for an inline
        // controller.
        EXPECT_NE(
            std::string(e.what()).find("content/animators/Broken.json: controller.states[0].name"),
            std::string::npos)
            << e.what();
    }
    // With an error code remove_all reports a failure instead of throwing, so a cleanup problem
    // can't fail the test. The checks above are non-fatal, so a failed one still gets here.
    std::error_code ec;
    fs::remove_all(root, ec);
}

TEST(AnimatorContent, StartsSwitchedOffWhenTheSceneSaysSo) {
    AnimWorld ui;
    // The first key is 5, not 0, so even a single pose at time 0 would move the object and be
    // noticed.
    ui.Load(CanvasScene(R"([{"name": "A", "components": [{"type": "Animator", "enabled": false,
        "controller": {"states": [{"name": "Move", "clip": {"tracks": [
          {"property": "localPosition.y", "keys": [[0, 5], [1, 6]]}]}}]}}]}])"));
    ui.Frames(10);
    EXPECT_EQ(ui.Get("Canvas/A").transform().localPosition().y, 0.0f);
    // An empty name means no state was ever entered, unlike an animator switched off while
    // running, which keeps its state and pose.
    EXPECT_EQ(ui.AnimatorOf("Canvas/A").currentStateName(), "");
}

}  // namespace
}  // namespace engine
