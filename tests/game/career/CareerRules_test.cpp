// The rules of experience, coins and ranks, by the tables a player meets on the end panels.

#include "game/career/CareerRules.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace {

using namespace game::career;

// Only a score of -1 pays 20. From 0 up the reward is twice the score plus 2, so 4 pays 10 and 5
// pays 12, where it stops growing. Anything below -1 pays nothing, and that includes -2, the mark
// of an unplayed slot in the game-over table below.
TEST(CareerRules, RewardPerScoreFollowsTheScoreNames) {
    struct Case {
        int score;
        int reward;
    };
    const Case cases[] = {{-100, 0}, {-2, 0}, {-1, 20}, {0, 2},  {1, 4},    {2, 6},
                          {3, 8},    {4, 10}, {5, 12},  {6, 12}, {1000, 12}};
    for (const Case& c : cases)
        EXPECT_EQ(RecompensaPorPuntuacion(c.score), c.reward) << "score " << c.score;
}

TEST(CareerRules, SumsCountEverySlotAndPlayedHoles) {
    std::array<int, 18> scores;
    // The array starts with indeterminate values, so every slot must be filled before the rules
    // read it.
    scores.fill(kSinJugar);
    EXPECT_EQ(SumaRecompensas(scores), 0);
    EXPECT_EQ(HoyosJugados(scores), 0);
    scores[0] = 0;
    scores[1] = 0;
    scores[2] = 0;
    EXPECT_EQ(SumaRecompensas(scores), 6);  // three holes at par
    EXPECT_EQ(HoyosJugados(scores), 3);
    // Slot 17 is the last of the 18. Its 20 on top of the 6 from three pars gives 26, so a loop
    // that stopped one short would still say 6.
    scores[17] = -1;
    EXPECT_EQ(SumaRecompensas(scores), 26);  // the last slot counts too
}

TEST(CareerRules, FactorIsSinglePrecisionAndTruncatesTowardZero) {
    struct Case {
        float dificultad;
        int valor;
        int result;
    };
    // The row with -0.5 tells truncation from flooring: -0.5 x 3 is -1.5, which truncates to -1
    // but would floor to -2.
    const Case cases[] = {
        {1.0f, 100, 100}, {0.5f, 100, 50}, {1.5f, 6, 9},
        {1.5f, 100, 150}, {0.7f, 100, 70},  // 0.7f * 100 is 70.0000029 in single precision
        {1.1f, 3, 3},                       // 3.3 truncates
        {-0.5f, 3, -1},                     // toward zero, not down
        {0.0f, 100, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PorDificultad(c.dificultad, c.valor), c.result)
            << c.dificultad << " x " << c.valor;
    // Content faults give a bounded number, never undefined behaviour.
    EXPECT_EQ(PorDificultad(std::numeric_limits<float>::quiet_NaN(), 100), 0);
    // Converting a float that does not fit an int is undefined in C++, so these inputs need
    // handling before the cast. Infinity must give 0, while 1e30 x 100 is still a finite float and
    // must stay positive; only its sign is checked, not the bound it is held to.
    EXPECT_EQ(PorDificultad(std::numeric_limits<float>::infinity(), 100), 0);
    EXPECT_GT(PorDificultad(1e30f, 100), 0);
}

// The experience curve's figures as the game states them: the XP that fills each named level.
// Every other test of the career takes the curve from the rules or from here.
struct PuntoCurva {
    int nivel;
    float maxima;
};
// The points stand on both sides of each change of slope: the maximum grows by 50 a level up to 5,
// by 100 up to 10, by 200 up to 20, by 300 up to 30 and by 400 up to 40. From 40 on it stays at
// 9800.
constexpr PuntoCurva kCurva[] = {{1, 100},   {2, 150},   {3, 200},   {4, 250},   {5, 300},
                                 {6, 400},   {10, 800},  {11, 1000}, {20, 2800}, {21, 3100},
                                 {30, 5800}, {31, 6200}, {38, 9000}, {39, 9400}, {40, 9800},
                                 {41, 9800}, {99, 9800}};

float Maxima(int nivel) {
    for (const PuntoCurva& p : kCurva) {
        if (p.nivel == nivel) return p.maxima;
    }
    // A level missing from the table marks the test as failed without stopping it, so the 0
    // returned below cannot pass unnoticed as a real maximum.
    ADD_FAILURE() << "level " << nivel << " is not a named point of the curve";
    return 0;
}

TEST(CareerRules, LevelCurveReachesItsNamedPoints) {
    for (const PuntoCurva& p : kCurva)
        EXPECT_EQ(ExperienciaMaximaDeNivel(p.nivel), p.maxima) << "level " << p.nivel;
    float total = 0;
    // Level 40 is left out because filling level 39 is what reaches it. By slope the levels add up
    // to 1000 + 3000 + 19000 + 44500 + 70200 = 137700, whole numbers small enough for a float to
    // hold exactly.
    for (int n = 1; n < 40; ++n)
        total += ExperienciaMaximaDeNivel(n);
    EXPECT_EQ(total, 137700.0f) << "XP from level 1 to 40";
    EXPECT_EQ(PasoExperienciaMaxima(41), 0.0f);
    EXPECT_EQ(PasoExperienciaMaxima(1), 0.0f);
}

TEST(CareerRules, ExperienceFillsLevelsOneAfterAnother) {
    struct Case {
        const char* name;
        EstadoNivel antes;
        float valor;
        EstadoNivel despues;
    };
    // States read level, XP, maximum, power, and each level gained adds 2 power. In the row of
    // several levels, 360 XP pays 100 and then 150, which leaves 110 in level 3 with power 24. The
    // last row shows that the next maximum is the stored one plus a step, not a fresh look at the
    // curve: from 0 it becomes 400, not 9400.
    const Case cases[] = {
        {"a plain fill", {1, 10, Maxima(1), 20}, 50, {1, 60, Maxima(1), 20}},
        {"an exact fill raises the level with nothing left",
         {1, 0, Maxima(1), 20},
         Maxima(1),
         {2, 0, Maxima(2), 22}},
        {"several levels in one count",
         {1, 0, Maxima(1), 20},
         Maxima(1) + Maxima(2) + 110,
         {3, 110, Maxima(3), 24}},
        {"at the highest level nothing is added",
         {40, 10, Maxima(40), 98},
         500,
         {40, 10, Maxima(40), 98}},
        {"reaching 40 drops the rest", {39, 9000, Maxima(39), 96}, 5000, {40, 0, Maxima(40), 98}},
        {"XP above its maximum carries over",
         {3, Maxima(3) + Maxima(4) + 50, Maxima(3), 24},
         0,
         {5, 50, Maxima(5), 28}},
        {"a maximum of 0 fills once and goes on",
         {38, 0, 0, 20},
         1,
         {39, 1, Maxima(39) - Maxima(38), 22}},
    };
    for (const Case& c : cases) {
        // The second argument is the highest level. Arriving there discards what is left over:
        // 9000 + 5000 - 9400 would leave 4600, but the row expects 0.
        const EstadoNivel r = SumarExperiencia(c.antes, 40, c.valor);
        EXPECT_EQ(r, c.despues) << c.name << ": level " << r.nivel << ", " << r.experiencia
                                << " of " << r.maxima << ", power " << r.power;
    }
}

TEST(CareerRules, CoinCountUpStepGrowsWithTheGift) {
    struct Case {
        int cantidad;
        int paso;
    };
    // Each pair of neighbours pins a limit, and the limit itself belongs to the smaller step: 50
    // still counts by 1, 51 by 5. A negative amount also gets 1, so the step is never 0 in these
    // rows.
    const Case cases[] = {{1, 1},     {50, 1},     {51, 5},        {52, 5},    {200, 5},
                          {201, 10},  {1000, 10},  {1001, 20},     {2000, 20}, {2001, 50},
                          {5000, 50}, {5001, 100}, {1000000, 100}, {-5, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(PasoCuentaMonedas(c.cantidad), c.paso) << c.cantidad;
}

TEST(CareerRules, LostGameCoinsAreHalvedForAtMostOneHole) {
    struct Case {
        const char* name;
        std::array<int, 3> played;  // the first slots; the rest unplayed
        bool withLevel;
        float dificultad;
        int coins;
    };
    // The factor comes before the halving: a score of 1 pays 4, times 1.5 is 6, halved is 3. Two
    // pars keep their full 4 because two holes were played.
    const Case cases[] = {
        {"one ace, factor 1, halved", {-1, -2, -2}, true, 1.0f, 10},
        {"two pars, factor 1", {0, 0, -2}, true, 1.0f, 4},
        {"no hole played", {-2, -2, -2}, true, 1.0f, 0},
        {"one birdie at 1.5: 6 halved", {1, -2, -2}, true, 1.5f, 3},
        {"one ace without a level controller: plain sum", {-1, -2, -2}, false, 1.0f, 20},
    };
    for (const Case& c : cases) {
        std::array<int, 18> scores;
        scores.fill(kSinJugar);
        for (std::size_t i = 0; i < c.played.size(); ++i)
            scores[i] = c.played[i];
        // A null factor stands for a missing level controller, and then neither the factor nor the
        // halving applies: one ace keeps its 20.
        const float* factor = c.withLevel ? &c.dificultad : nullptr;
        EXPECT_EQ(MonedasGameOver(scores, factor), c.coins) << c.name;
    }
}

TEST(CareerRules, StarsPromoteAtRanksZeroToThreeOnly) {
    struct Case {
        const char* name;
        EstadoRango antes;
        EstadoRango despues;
        bool ascenso;
    };
    // States read rank, stars in that rank, total stars. The total rises by one in every row,
    // whatever happens to the rank. A promotion sets the stars to 0 instead of carrying a surplus,
    // so {1, 5, 5} becomes {2, 0, 6}.
    const Case cases[] = {
        {"first star of rank 0", {0, 0, 0}, {0, 1, 1}, false},
        {"third star of rank 2 promotes", {2, 2, 7}, {3, 0, 8}, true},
        {"third star of rank 3 leads to rank 4", {3, 2, 11}, {4, 0, 12}, true},
        {"rank 4 only counts the total", {4, 0, 9}, {4, 0, 10}, false},
        {"rank 7 keeps its stars as they were", {7, 1, 20}, {7, 1, 21}, false},
        {"a damaged count past three still promotes once", {1, 5, 5}, {2, 0, 6}, true},
    };
    for (const Case& c : cases) {
        const EstrellaGanada r = SumarEstrella(c.antes);
        EXPECT_EQ(r.despues, c.despues) << c.name;
        EXPECT_EQ(r.ascenso, c.ascenso) << c.name;
    }
}

}  // namespace
