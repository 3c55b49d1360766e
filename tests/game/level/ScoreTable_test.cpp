/*
 * Checks how a holed ball is scored from the balls left and the hole's stock, and how a score
 * value turns into a list name and colour. One table drives value, index and log text together;
 * the waits and the celebration flag are checked apart with the same kind of inputs.
 */
#include <gtest/gtest.h>

#include "game/level/ScoreTable.h"

using game::CalcularPuntuacion;
using game::NombreDePuntuacion;

namespace {

struct Case {
    const char* name;
    int tiros;     // balls left when the ball dropped
    int tirosMax;  // the hole's stock
    int valor;
    // For a named score the index is one above the value, from ace (-1, 0) to par (0, 1) and
    // beyond. Without a name the value is 0 as for par, so only the index of -1 tells the two
    // apart.
    int indice;
    const char* log;
};

TEST(ScoreTable, NamesAgainstPar) {
    const Case cases[] = {
        {"first shot of 3 is an ace, never an eagle", 2, 3, -1, 0, "Ace"},
        {"stock of 1 holed with it is an ace, not par", 0, 1, -1, 0, "Ace"},
        {"second of 3", 1, 3, 1, 2, "Birdie"},
        {"third of 3", 0, 3, 0, 1, "Par"},
        {"last of 3 with a ball given back", 0, 4, 0, 1, "Par"},
        {"two left", 2, 5, 2, 3, "Eagle"},
        {"three left", 3, 6, 3, 4, "Double Eagle"},
        {"four left", 4, 8, 4, 5, "Condor"},
        {"six left records five", 6, 10, 5, 6, "Condor+"},
        {"below zero has no name", -1, 3, 0, -1, ""},
    };
    for (const Case& c : cases) {
        const auto p = CalcularPuntuacion(c.tiros, c.tirosMax);
        EXPECT_EQ(p.valor, c.valor) << c.name;
        EXPECT_EQ(p.indice, c.indice) << c.name;
        EXPECT_EQ(p.log, c.log) << c.name;
    }
}

TEST(ScoreTable, WaitsBeforeRecordingCoverTheCelebration) {
    EXPECT_DOUBLE_EQ(CalcularPuntuacion(2, 3).espera, 2.5);   // ace
    EXPECT_DOUBLE_EQ(CalcularPuntuacion(0, 3).espera, 1.5);   // par: 0.5 + 1
    EXPECT_DOUBLE_EQ(CalcularPuntuacion(1, 3).espera, 1.5);   // birdie
    EXPECT_DOUBLE_EQ(CalcularPuntuacion(2, 5).espera, 2.5);   // eagle: 1.5 + 1
    EXPECT_DOUBLE_EQ(CalcularPuntuacion(-1, 3).espera, 1.0);  // no name
    EXPECT_TRUE(CalcularPuntuacion(2, 5).celebrar);
    EXPECT_FALSE(CalcularPuntuacion(1, 3).celebrar);
}

TEST(ScoreTable, ListNamesAndColours) {
    EXPECT_FALSE(NombreDePuntuacion(-2).has_value());
    EXPECT_EQ(NombreDePuntuacion(-1)->nombre, "ACE");
    EXPECT_EQ(NombreDePuntuacion(0)->nombre, "PAR");
    EXPECT_EQ(NombreDePuntuacion(3)->nombre, "ALBATROSS");
    EXPECT_EQ(NombreDePuntuacion(5)->nombre, "CONDOR+");
    // Values past 5 share the last name.
    EXPECT_EQ(NombreDePuntuacion(42)->nombre, "CONDOR+");
    EXPECT_EQ(NombreDePuntuacion(1)->color, (engine::Color{0.0f, 1.0f, 0.45f, 1.0f}));
}

}  // namespace
