// The pause through the program itself: a scripted tap at the pause button's place on the
// default screen, and the report of the run.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/support/TempFolder.h"
#include "support/Careers.h"
#include "support/HeadlessGame.h"

namespace {

using nlohmann::json;

// Where the buttons of the pause are on the program's default screen.
struct Places {
    engine::Vec2 pausa;
    engine::Vec2 resume;
};

Places PausePlaces() {
    scenario::HeadlessGame w;
    w.Start("Nivel1.1");
    w.Frame();
    Places p;
    p.pausa = w.Centre("Level/CanvasPausa/BotonPausa");
    p.resume = w.Centre("Level/CanvasPausa/BotonPausaResume");
    return p;
}

json Tap(double t, engine::Vec2 at) {
    return json::array({{{"t", t}, {"action", "down"}, {"x", at.x}, {"y", at.y}},
                        {{"t", t + 0.1}, {"action", "up"}, {"x", at.x}, {"y", at.y}}});
}

// Runs the headless program on the first hole with the pointer script; its JSON report.
json RunHole(const json& script, double seconds) {
    testing_support::TempFolder folder;
    const auto input = folder / "input.json";
    std::ofstream(input) << script.dump();
    const std::string command = std::string("'") + MINIGOLF_BINARY + "' --headless --data-dir '" +
                                (folder / "data").string() + "' --scene Nivel1.1 --seconds " +
                                std::to_string(seconds) + " --input '" + input.string() +
                                "' --inspect CheckPause --inspect BotonPausaController";
    testing_support::WriteTutorialSeenSave(folder / "data");
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) return json();
    std::string text;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, out))
        text.append(buffer, n);
    if (::pclose(out) != 0) return json();
    return json::parse(text, nullptr, false);
}

TEST(PauseHeadless, AScriptedTapOnThePauseButtonPausesTheRun) {
    const Places at = PausePlaces();
    json script = Tap(1.5, at.pausa);
    const json report = RunHole(script, 3.0);
    ASSERT_TRUE(report.is_object()) << "the program failed";
    EXPECT_EQ(report["timeScale"], 0.0);
    EXPECT_EQ(report["inspect"]["CheckPause"]["juegoPausado"], true);
    EXPECT_EQ(report["inspect"]["BotonPausaController"]["botonTocado"], true);

    // The resume, once the panel is up, undoes it.
    for (const json& e : Tap(2.5, at.resume))
        script.push_back(e);
    const json resumed = RunHole(script, 3.0);
    ASSERT_TRUE(resumed.is_object()) << "the program failed";
    EXPECT_EQ(resumed["timeScale"], 1.0);
    EXPECT_EQ(resumed["inspect"]["CheckPause"]["juegoPausado"], false);
    EXPECT_EQ(resumed["inspect"]["BotonPausaController"]["botonTocado"], false);
}

}  // namespace
