// The clock of the daily challenge: the hours shown, how a saved end reads at a moment, and
// the choice of the challenge by rank, stars and rotation.

#include "game/challenge/CicloDesafio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "engine/ui/TextCatalogue.h"
#include "game/challenge/EleccionDesafio.h"

namespace {

using engine::DateTime;
using engine::RegionalFormat;
using game::LecturaCiclo;
using Estado = game::LecturaCiclo::Estado;

struct Horas {
    const char* name;
    double segundos;
    const char* texto;
};

// GoogleTest finds this overload through the argument's type and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const Horas& c, std::ostream* out) {
    *out << c.name;
}

class HoursLeft : public ::testing::TestWithParam<Horas> {};

TEST_P(HoursLeft, CountsTheStartedHour) {
    // Being static, the catalogue is loaded by the first case that runs and shared by the others
    // in the same process.
    static const auto english = engine::TextCatalogue::Load(
        std::filesystem::path(MINIGOLF_SOURCE_ROOT) / "content/text", {"en"});
    EXPECT_EQ(english->Format(game::kTextoTiempoRestante.name,
                              game::ValoresTiempoRestante(GetParam().segundos)),
              GetParam().texto);
}

// The figure is the whole hours left plus one, held at 24. So 3599 seconds show 1H and 3600
// already show 2H, while a full 86400 would come to 25 and is shown as 24H.
INSTANTIATE_TEST_SUITE_P(
    Challenge, HoursLeft,
    ::testing::Values(Horas{"half_a_second", 0.5, "ENDS IN 1H"},
                      Horas{"thirty_minutes", 30 * 60, "ENDS IN 1H"},
                      Horas{"one_second_short_of_an_hour", 59 * 60 + 59, "ENDS IN 1H"},
                      Horas{"just_under_an_hour", 3599.99, "ENDS IN 1H"},
                      Horas{"exactly_one_hour", 3600, "ENDS IN 2H"},
                      Horas{"twenty_three_hours_fifty_nine", 23 * 3600 + 59 * 60, "ENDS IN 24H"},
                      Horas{"a_whole_cycle_shows_its_24", 24 * 3600, "ENDS IN 24H"}),
    [](const auto& info) { return std::string(info.param.name); });

// The fixed present for every row below: 7 March 2026, 21:05:03. Each expected number of seconds
// is counted from it, so changing it means working out the whole table again.
constexpr DateTime kAhora{2026, 3, 7, 21, 5, 3};

// One saved text, the regional form it is read in, and the state it must give at kAhora.
struct Lectura {
    const char* name;
    const char* texto;
    RegionalFormat formato;
    Estado estado;
    double segundos;  // checked while running or too far
};

void PrintTo(const Lectura& c, std::ostream* out) {
    *out << c.name;
}

class SavedEnd : public ::testing::TestWithParam<Lectura> {};

TEST_P(SavedEnd, ReadsAsRunningEndedOrNotToBeTrusted) {
    const Lectura& c = GetParam();
    const LecturaCiclo lectura = game::LeerFinCiclo(c.texto, kAhora, c.formato);
    EXPECT_EQ(lectura.estado, c.estado);
    // The seconds have a checked meaning only in these two states; the 0 in the rows that have
    // ended or cannot be read is a filler and is not compared.
    if (c.estado == Estado::Corriendo || c.estado == Estado::DemasiadoLejos) {
        EXPECT_DOUBLE_EQ(lectura.segundos, c.segundos);
    }
}

constexpr auto kEn = RegionalFormat::EnglishUnitedStates;
constexpr auto kEs = RegionalFormat::SpanishSpain;
constexpr auto kIso = RegionalFormat::Iso;

// The limits are exact. An end equal to the present has ended, 86400 seconds ahead still runs, and
// 86401 is too far, since no cycle lasts that long. The English text read in Spain must fall on 8
// March, 86400 seconds ahead; taken day first it would be 3 August and too far. A day that does
// not exist, such as 31 February, is unreadable and does not roll over into March.
INSTANTIATE_TEST_SUITE_P(
    Challenge, SavedEnd,
    ::testing::Values(
        Lectura{"english_one_hour_ahead", "3/7/2026 10:05:03 PM", kEn, Estado::Corriendo, 3600},
        Lectura{"spanish_a_full_cycle_ahead", "08/03/2026 21:05:03", kEs, Estado::Corriendo, 86400},
        Lectura{"iso_one_second_ahead", "2026-03-07 21:05:04", kIso, Estado::Corriendo, 1},
        Lectura{"exactly_now_has_ended", "2026-03-07 21:05:03", kIso, Estado::Terminado, 0},
        Lectura{"two_days_ago", "3/5/2026 9:05:03 PM", kEn, Estado::Terminado, 0},
        Lectura{"written_in_english_read_in_spain", "3/8/2026 9:05:03 PM", kEs, Estado::Corriendo,
                86400},
        Lectura{"one_second_past_a_cycle_is_a_clock_set_back", "2026-03-08 21:05:04", kIso,
                Estado::DemasiadoLejos, 86401},
        Lectura{"a_year_ahead", "07/03/2027 21:05:03", kEs, Estado::DemasiadoLejos, 365 * 86400.0},
        Lectura{"never_written", "", kEn, Estado::Ilegible, 0},
        Lectura{"damaged", "3/7/2026 10:0", kEn, Estado::Ilegible, 0},
        Lectura{"no_such_day", "31/02/2026 10:00:00", kEs, Estado::Ilegible, 0},
        Lectura{"foreign_form", "7.3.2026 22:05:03", kEs, Estado::Ilegible, 0},
        Lectura{"year_out_of_range", "10000-01-01 00:00:00", kIso, Estado::Ilegible, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The rank, stars and rotation that go into the choice, and the scene that must come out.
struct Eleccion {
    const char* name;
    int rango;
    int estrellas;
    int rotacion;
    const char* escena;
};

void PrintTo(const Eleccion& c, std::ostream* out) {
    *out << c.name;
}

class ChallengeChoice : public ::testing::TestWithParam<Eleccion> {};

TEST_P(ChallengeChoice, ByRankAndStarsThenByRotation) {
    const Eleccion& c = GetParam();
    // The total of stars never matters.
    for (int total : {0, 7, 1000}) {
        // Each row runs with three totals and must give the same scene for all of them. The last
        // argument is the same name that the default rows expect back.
        EXPECT_EQ(game::CompruebaNombreDesafioDiario(c.rango, c.estrellas, total, c.rotacion,
                                                     "Novice1.1"),
                  c.escena)
            << "total " << total;
    }
}

// In ranks 0 to 3 the rank picks the family and the stars pick the number, one above the count:
// rank 2 with one star gives Expert2.1. Rotation has no say there, as rank 1 with two stars and
// rotation 6 still gives Amateur3.1. From rank 4 the roles change: stars are ignored and rotations
// 1 to 6 alternate Expert and Pro, so 3 is Expert2.1 and 4 is Pro2.1. Stars outside 0 to 2 in the
// low ranks, a negative rank, or a rotation outside 1 to 6 in the high ones fall back to
// Novice1.1.
INSTANTIATE_TEST_SUITE_P(
    Challenge, ChallengeChoice,
    ::testing::Values(Eleccion{"rank0_no_star", 0, 0, 3, "Novice1.1"},
                      Eleccion{"rank0_one_star", 0, 1, 3, "Novice2.1"},
                      Eleccion{"rank0_two_stars", 0, 2, 3, "Novice3.1"},
                      Eleccion{"rank1_no_star", 1, 0, 0, "Amateur1.1"},
                      Eleccion{"rank1_one_star", 1, 1, 0, "Amateur2.1"},
                      Eleccion{"rank1_two_stars", 1, 2, 6, "Amateur3.1"},
                      Eleccion{"rank2_no_star", 2, 0, 0, "Expert1.1"},
                      Eleccion{"rank2_one_star", 2, 1, 0, "Expert2.1"},
                      Eleccion{"rank2_two_stars", 2, 2, 0, "Expert3.1"},
                      Eleccion{"rank3_no_star", 3, 0, 0, "Pro1.1"},
                      Eleccion{"rank3_one_star", 3, 1, 2, "Pro2.1"},
                      Eleccion{"rank3_two_stars", 3, 2, 0, "Pro3.1"},
                      Eleccion{"rank3_three_stars_is_the_default", 3, 3, 0, "Novice1.1"},
                      Eleccion{"rank1_negative_stars_is_the_default", 1, -1, 0, "Novice1.1"},
                      Eleccion{"negative_rank_is_the_default", -1, 1, 4, "Novice1.1"},
                      Eleccion{"rank4_rotation1", 4, 0, 1, "Expert1.1"},
                      Eleccion{"rank4_rotation2", 4, 2, 2, "Pro1.1"},
                      Eleccion{"rank5_rotation3", 5, 0, 3, "Expert2.1"},
                      Eleccion{"rank4_rotation4", 4, 1, 4, "Pro2.1"},
                      Eleccion{"rank9_rotation5", 9, 0, 5, "Expert3.1"},
                      Eleccion{"rank4_rotation6", 4, 0, 6, "Pro3.1"},
                      Eleccion{"rank4_never_renewed", 4, 0, 0, "Novice1.1"},
                      Eleccion{"rank4_rotation7", 4, 0, 7, "Novice1.1"},
                      Eleccion{"rank4_rotation_minus5", 4, 0, -5, "Novice1.1"},
                      Eleccion{"rank4_rotation99", 4, 0, 99, "Novice1.1"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
