// The daily challenge across runs of the program, as a player closing and opening the game
// meets it: the same data folder, the second run's --clock a day and an hour later, renews the
// cycle in the save and moves the rotation on in the preferences. Clocks the game cannot
// count with (--clock before the year 1 or after 9999, a clock set back before the save's
// cycle) give a working menu and one log line; a clock past the cycle renews it, a clock
// before it keeps it, played as it was, ending a cycle from then; nothing else saved changes.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "engine/platform/DateTime.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/Preferences.h"
#include "game/state/GameData.h"
#include "game/state/SaveFile.h"
#include "scenarios/support/ProgramRun.h"

namespace {

using engine::DateTime;
using scenario::Program;

std::string Texto(const DateTime& moment) {
    return engine::FormatDateTimeText(moment, engine::CurrentRegionalFormat());
}

game::GameData Jugador() {
    game::GameData career;
    career._tutorial1Mostrado = true;
    career._primerNivelCompletado = true;
    career._monedas = 321;
    career._rango = 1;
    career._estrellasRango = 2;
    career._world = 2;
    return career;
}

nlohmann::json Menu(const Program& program, const std::string& clock) {
    const scenario::ProgramRun run =
        program.Run({"--scene", "MenuPrincipal", "--seconds", "1", "--clock", clock});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return nlohmann::json::parse(run.out);
}

bool HasLine(const nlohmann::json& report, const std::string& line) {
    for (const auto& l : report.at("log"))
        if (l.get<std::string>() == line) return true;
    return false;
}

int Rotacion(const Program& program) {
    return engine::Preferences(program.DataFolder() / engine::Preferences::kFileName)
        .GetInt("desafioUltimoRango");
}

TEST(DailyChallengeRuns, ReopenedADayAndAnHourLaterTheCycleIsRenewed) {
    Program program;
    game::GameData career = Jugador();
    career._desafioDiarioJugado = true;  // played in a cycle that has since been cleared
    std::filesystem::create_directories(program.DataFolder());
    ASSERT_TRUE(game::SaveFile(program.DataFolder()).Save(career));

    Menu(program, "2026-03-07T21:05:03");
    game::GameData first = game::SaveFile(program.DataFolder()).Load().data;
    EXPECT_TRUE(first._desafioDiarioIniciado);
    EXPECT_EQ(first._tiempoDesafioDiario, Texto({2026, 3, 8, 21, 5, 3}));
    EXPECT_TRUE(first._desafioDiarioJugado) << "the first cycle leaves played alone";
    EXPECT_EQ(Rotacion(program), 0);

    Menu(program, "2026-03-08T22:05:03");
    const game::GameData second = game::SaveFile(program.DataFolder()).Load().data;
    EXPECT_TRUE(second._desafioDiarioIniciado);
    EXPECT_FALSE(second._desafioDiarioJugado);
    EXPECT_EQ(second._tiempoDesafioDiario, Texto({2026, 3, 9, 22, 5, 3}));
    EXPECT_EQ(Rotacion(program), 1);

    // Nothing else of the career moved.
    game::GameData expected = career;
    expected._desafioDiarioIniciado = true;
    expected._desafioDiarioJugado = false;
    expected._tiempoDesafioDiario = second._tiempoDesafioDiario;
    EXPECT_EQ(second, expected);
}

struct RelojMalo {
    const char* name;
    const char* clock;
    DateTime fin;  // the end of the cycle the menu starts or keeps
    std::string linea;
    // The clock lies before the saved cycle: the same cycle goes on, played as it was.
    bool atrasado;
};

void PrintTo(const RelojMalo& c, std::ostream* out) {
    *out << c.name;
}

class DailyChallengeBadClock : public ::testing::TestWithParam<RelojMalo> {};

TEST_P(DailyChallengeBadClock, AWorkingMenuALogLineAndASoundCycle) {
    const RelojMalo& c = GetParam();
    Program program;
    game::GameData career = Jugador();
    career._desafioDiarioIniciado = true;
    career._desafioDiarioJugado = true;
    career._tiempoDesafioDiario = Texto({2026, 3, 8, 21, 5, 3});
    std::filesystem::create_directories(program.DataFolder());
    ASSERT_TRUE(game::SaveFile(program.DataFolder()).Save(career));

    const nlohmann::json report = Menu(program, c.clock);
    EXPECT_EQ(report.at("scene"), "MenuPrincipal");
    EXPECT_TRUE(HasLine(report, c.linea)) << report.at("log").dump(1);
    const game::GameData saved = game::SaveFile(program.DataFolder()).Load().data;
    EXPECT_EQ(saved._tiempoDesafioDiario, Texto(c.fin));
    EXPECT_TRUE(saved._desafioDiarioIniciado);
    EXPECT_EQ(saved._desafioDiarioJugado, c.atrasado);
    EXPECT_EQ(Rotacion(program), c.atrasado ? 0 : 1);
    game::GameData expected = career;
    expected._desafioDiarioJugado = c.atrasado;
    expected._tiempoDesafioDiario = saved._tiempoDesafioDiario;
    EXPECT_EQ(saved, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, DailyChallengeBadClock,
    ::testing::Values(
        RelojMalo{"before_1970_sets_the_clock_back",
                  "1969-07-20T20:17:40",
                  {1969, 7, 21, 20, 17, 40},
                  "Daily challenge end \"" + Texto({2026, 3, 8, 21, 5, 3}) +
                      "\" lies more than a cycle ahead; the cycle now ends in 24 hours",
                  true},
        RelojMalo{"year_0",
                  "0000-01-01T00:00:00",
                  {1, 1, 2, 0, 0, 0},
                  "--clock 0000-01-01T00:00:00 lies outside the years the clock can count in; "
                  "it starts at 0001-01-01T00:00:00",
                  true},
        RelojMalo{"after_9999",
                  "10000-01-01T00:00:00",
                  {9999, 12, 30, 23, 59, 59},
                  "--clock 10000-01-01T00:00:00 lies outside the years the clock can count in; "
                  "it starts at 9999-12-29T23:59:59",
                  false},
        RelojMalo{"the_last_day_of_9999",
                  "9999-12-31T12:00:00",
                  {9999, 12, 30, 23, 59, 59},
                  "--clock 9999-12-31T12:00:00 lies outside the years the clock can count in; "
                  "it starts at 9999-12-29T23:59:59",
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
