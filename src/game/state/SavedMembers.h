#pragma once

// The saved career, one row per member in the order of the save record:
//
//   X(name in the file, member of the store, type, value of a new career, range on load)
//
// GameData, the record's layout, the store's copy in and out, its registered fields and the
// ranges a loaded save is brought into all follow from this one list: a saved value is added
// or changed here and nowhere else. The names in the file keep its spelling.
//
// A range is one of SaveFile's (see SaveFile.cpp): Unchecked, Within{low, high} (clamped),
// OrElse{low, high, value} (a value outside is not ours: replaced whole) or
// WithinMember{low, d.other} (clamped under another member of the record `d`, once that
// member's own range holds).
#define GAME_SAVED_MEMBERS(X)                                                                      \
    X(_nivelPlayer, nivelPlayer, std::int32_t, 1, (Within{1, kMaxPlayerLevel}))                    \
    X(_nivelExperiencia, nivelExperiencia, float, 0.0f,                                            \
      (WithinMember{0.0f, d._nivelExperienciaMax}))                                                \
    X(_nivelExperienciaMax, nivelExperienciaMax, float, 100.0f,                                    \
      (OrElse{kFirstLevelExperience, kLargestFloat, kFirstLevelExperience}))                       \
    X(_powerPlayer, powerPlayer, std::int32_t, 20, (WithinMember{kMinPower, d._powerPlayerMax}))   \
    X(_powerPlayerMax, powerPlayerMax, std::int32_t, 100,                                          \
      (OrElse{kMinPower, kMaxPower, kMaxPower}))                                                   \
    /* The furthest world is brought into range by the menu, which says so. */                     \
    X(_world, mundo, std::int32_t, 0, (Unchecked{}))                                               \
    X(_tiros, tiros, std::int32_t, 2, (Within{0, kMaxBalls}))                                      \
    X(_bolasCompradas, bolasCompradas, std::int32_t, 1, (Within{0, kMaxBalls}))                    \
    X(_rateMostrado, rateMostrado, bool, false, (Unchecked{}))                                     \
    X(_primerNivelCompletado, primerNivelCompletado, bool, false, (Unchecked{}))                   \
    X(_tutorial1Mostrado, tutorial1Mostrado, bool, false, (Unchecked{}))                           \
    X(_tutorialSeleccionBolasMostrado, tutorialSeleccionBolasMostrado, bool, false, (Unchecked{})) \
    X(_tutorialDesafioDiarioMostrado, tutorialDesafioDiarioMostrado, bool, false, (Unchecked{}))   \
    X(_monedas, monedas, std::int32_t, 0, (Within{0, kLargestInt}))                                \
    X(_rango, rango, std::int32_t, 0, (Within{0, kMaxRank}))                                       \
    X(_estrellasRango, estrellasRango, std::int32_t, 0, (Within{0, kMaxRankStars}))                \
    X(_estrellasTotales, estrellasTotales, std::int32_t, 0, (Within{0, kMaxTotalStars}))           \
    X(_desafioDiarioIniciado, desafioDiarioIniciado, bool, false, (Unchecked{}))                   \
    X(_desafioDiarioJugado, desafioDiarioJugado, bool, false, (Unchecked{}))                       \
    X(_tiempoDesafioDiario, tiempoDesafioDiario, std::string, {}, (Unchecked{}))
