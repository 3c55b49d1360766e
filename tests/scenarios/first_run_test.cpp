// The first run as the program plays it without --scene: the defaults, the maker's name, the
// consent screen 3.5 s in, the answer tapped by name, and the main menu; a second run on the
// same data folder goes straight on and keeps the player's choices. Preferences holding
// values the game never writes still give a working game.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/support/TempFolder.h"
#include "scenarios/support/ProgramRun.h"

namespace {

using nlohmann::json;
using scenario::Program;

// Both paths are compared whole with the "path" of a dumped object, so a renamed parent breaks
// them as surely as a renamed leaf.
constexpr const char* kNombre = "CanvasDeveloper/Nombre";
constexpr const char* kConsent = "CanvasConsent/Ventana";

// Runs of the program on one data folder of the test's own.
class Lanzamientos {
  public:
    // Each call is a new launch on the same data_ folder, so a later call meets the preferences
    // and analytics the earlier ones left. A bad exit code is only an EXPECT: the output is still
    // parsed, and output that is not JSON throws and fails the test.
    json Run(double seconds, const std::string& taps = "") {
        // Shown searches the report's "objects", so --dump-tree goes with each launch.
        std::vector<std::string> args = {"--data-dir", data_.Path().string(), "--seconds",
                                         std::to_string(seconds), "--dump-tree"};
        if (!taps.empty()) {
            args.push_back("--input");
            args.push_back(program_.Write("taps.json", taps));
        }
        const auto run = program_.Run(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return json::parse(run.out);
    }
    // Gives the whole "ints" object, so comparing it with an expected one also catches a key too
    // many or too few. A missing file reads as empty text, on which the parse throws.
    json Preferences() const { return json::parse(Text("preferences.json"))["ints"]; }
    // Replaces the whole file, so "ints" is the only section left in it. The stream is a
    // temporary, closed at the end of the statement, which puts the text on disk before the next
    // Run.
    void WritePreferences(const json& ints) const {
        std::ofstream(data_ / "preferences.json") << json{{"ints", ints}}.dump();
    }
    // One JSON value per line, in file order. A missing file gives an empty list, not a failure.
    std::vector<json> Analytics() const {
        std::vector<json> events;
        std::ifstream in(data_ / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            events.push_back(json::parse(line));
        return events;
    }

  private:
    std::string Text(const std::string& name) const {
        std::ifstream in(data_ / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Belongs to one Lanzamientos, so launches share state within a test and never between tests.
    testing_support::TempFolder data_;
    Program program_;
};

// Being listed in the dump is the whole check; no field of the object other than its path is read.
bool Shown(const json& report, const std::string& path) {
    const json& objects = report["objects"];
    return std::any_of(objects.begin(), objects.end(),
                       [&](const json& o) { return o["path"] == path; });
}

// The entire log line must match; a line that merely contains the text does not count.
bool Logged(const json& report, const std::string& line) {
    const json& log = report["log"];
    return std::find(log.begin(), log.end(), line) != log.end();
}

// Consent is 0 here and also after accepting, while declining makes it 1. It is primeraVezConsent,
// 1 after either answer, that tells an accepted question from one not yet asked.
const json kDefaults = {{"primeraVez", 1},
                        {"primeraVezConsent", 0},
                        {"Consent", 0},
                        {"musicaActivada", 0},
                        {"idioma", 0}};

struct Momento {
    double seconds;
    bool consent;
};
void PrintTo(const Momento& m, std::ostream* os) {
    *os << m.seconds << " s in, " << (m.consent ? "the consent screen shown" : "no consent screen");
}

class PrimeraVez : public testing::TestWithParam<Momento> {};

// Even the 0.1 s case expects all the defaults and the single event, so both must be written at
// the start and not when the consent screen appears.
TEST_P(PrimeraVez, TheNameScreenComesFirstAndTheConsentScreen3Point5SecondsIn) {
    Lanzamientos lanzamientos;
    const json report = lanzamientos.Run(GetParam().seconds);
    EXPECT_EQ(report["scene"], "Inicio");
    EXPECT_TRUE(Shown(report, kNombre));
    EXPECT_EQ(Shown(report, kConsent), GetParam().consent);
    EXPECT_EQ(lanzamientos.Preferences(), kDefaults);
    const auto events = lanzamientos.Analytics();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["event"], "Nivel");
    EXPECT_EQ(events[0]["parameters"], json({{"level", 1}}));
}

// 3.45 and 3.55 bracket the 3.5 s moment with 0.05 s on either side.
INSTANTIATE_TEST_SUITE_P(Momentos, PrimeraVez,
                         testing::Values(Momento{0.1, false}, Momento{3.45, false},
                                         Momento{3.55, true}),
                         [](const testing::TestParamInfo<Momento>& info) {
                             // Test names allow no dot, hence whole milliseconds: 3.45 becomes
                             // "At3450ms". Rounding keeps a product that lands just under a whole
                             // number from losing one.
                             return "At" + std::to_string(std::lround(info.param.seconds * 1000)) +
                                    "ms";
                         });

TEST(PrimeraVezDosLanzamientos, DecliningReachesTheMenuAndTheNextRunSkipsTheQuestion) {
    Lanzamientos lanzamientos;
    // The tap at 4.0 s falls after the screen appears at 3.5 s, and leaves 3 s to reach the menu.
    const json primera =
        lanzamientos.Run(7.0, R"([{"t": 4.0, "action": "tap", "target": "ButtonRechazar"}])");
    EXPECT_EQ(primera["scene"], "MenuPrincipal");
    EXPECT_TRUE(Logged(primera, "RECHAZADOOOOOOOOOOOOOOO"));
    json esperadas = kDefaults;
    esperadas["Consent"] = 1;
    esperadas["primeraVezConsent"] = 1;
    EXPECT_EQ(lanzamientos.Preferences(), esperadas);

    // The player's own choices, as the options write them.
    esperadas["musicaActivada"] = 1;
    // Both choices differ from their default of 0, so a launch that wrote the defaults again would
    // show in the comparison below.
    esperadas["idioma"] = 1;
    lanzamientos.WritePreferences(esperadas);

    // 3.6 s is just past the moment an unanswered question would be on screen.
    const json pronto = lanzamientos.Run(3.6);
    EXPECT_FALSE(Shown(pronto, kConsent)) << "the consent screen was answered before";
    const json segunda = lanzamientos.Run(7.0);
    EXPECT_EQ(segunda["scene"], "MenuPrincipal");
    EXPECT_EQ(lanzamientos.Preferences(), esperadas) << "the defaults are written once";
    // Still one event after three launches: only the first sends it.
    EXPECT_EQ(lanzamientos.Analytics().size(), 1u);
}

TEST(PrimeraVezDosLanzamientos, OnlyTheFirstAnswerCounts) {
    Lanzamientos lanzamientos;
    // The second tap comes 0.05 s after the first. As Consent would be 0 without any answer too,
    // the log lines are what prove that accepting was taken and declining ignored.
    const json report = lanzamientos.Run(4.5, R"([
        {"t": 4.0, "action": "tap", "target": "ButtonAceptar"},
        {"t": 4.05, "action": "tap", "target": "ButtonRechazar"}])");
    EXPECT_TRUE(Logged(report, "ACEPTAADOOOOOOOOOOOOOOO"));
    EXPECT_FALSE(Logged(report, "RECHAZADOOOOOOOOOOOOOOO"));
    EXPECT_EQ(lanzamientos.Preferences()["Consent"], 0);
    EXPECT_FALSE(Shown(report, kConsent)) << "the screen closes after the answer";
}

struct ValorExtrano {
    const char* key;
    int value;
    bool consent;  // the consent screen comes back
};
void PrintTo(const ValorExtrano& v, std::ostream* os) {
    *os << v.key << " = " << v.value
        << (v.consent ? ", the consent screen comes back" : ", the menu follows");
}

class PreferenciaExtrana : public testing::TestWithParam<ValorExtrano> {};

TEST_P(PreferenciaExtrana, GivesAWorkingGameAndALogLine) {
    Lanzamientos lanzamientos;
    json ints = kDefaults;
    // Starts from a player who has answered, so the odd value is the only thing that can bring the
    // question back. When the key under test is primeraVezConsent, the next line overwrites this
    // 1.
    ints["primeraVezConsent"] = 1;
    ints[GetParam().key] = GetParam().value;
    lanzamientos.WritePreferences(ints);
    // For Consent at -3 the line reads "Preference Consent holds -3, not 0 or 1".
    const std::string line = "Preference " + std::string(GetParam().key) + " holds " +
                             std::to_string(GetParam().value) + ", not 0 or 1";
    if (GetParam().consent) {
        const json report = lanzamientos.Run(3.6);
        EXPECT_TRUE(Shown(report, kConsent)) << "an answer the game never writes is no answer";
        EXPECT_TRUE(Logged(report, line));
        // The launch before ended without an answer, so this one on the same folder must ask
        // again; its tap then replaces the odd value with 1.
        const json answered =
            lanzamientos.Run(7.0, R"([{"t": 4.0, "action": "tap", "target": "ButtonAceptar"}])");
        EXPECT_EQ(answered["scene"], "MenuPrincipal");
        EXPECT_EQ(lanzamientos.Preferences()["primeraVezConsent"], 1);
    } else {
        // No taps here: the menu is reached only if the odd value leaves the earlier answer
        // standing.
        const json report = lanzamientos.Run(7.0);
        EXPECT_EQ(report["scene"], "MenuPrincipal");
        EXPECT_TRUE(Logged(report, line));
    }
}

INSTANTIATE_TEST_SUITE_P(Valores, PreferenciaExtrana,
                         testing::Values(ValorExtrano{"primeraVezConsent", 7, true},
                                         ValorExtrano{"primeraVezConsent", -1, true},
                                         ValorExtrano{"Consent", -3, false},
                                         ValorExtrano{"musicaActivada", 9, false},
                                         ValorExtrano{"idioma", 40, false}),
                         [](const testing::TestParamInfo<ValorExtrano>& info) {
                             // A minus sign is not allowed in a test name, so -1 gives
                             // "primeraVezConsent_minus1" and 7 gives "primeraVezConsent_7".
                             const int v = info.param.value;
                             return std::string(info.param.key) + (v < 0 ? "_minus" : "_") +
                                    std::to_string(v < 0 ? -v : v);
                         });

}  // namespace
