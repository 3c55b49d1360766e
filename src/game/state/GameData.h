/*
 * Defines the record that passes between DataManager, which converts its members to and from it,
 * and SaveFile, which writes it as a stream and corrects its ranges after reading. It holds values
 * only and checks nothing itself.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace game {

// The career as the save file carries it: a plain copy of the store's saved members.
// The member names are also the names written in the file, so they keep its spelling.
struct GameData {
    // The defaults here repeat those in DataManager and must stay in step with them, because
    // SaveFile hands out a default record when the file is missing or damaged.
    std::int32_t _nivelPlayer = 1;
    float _nivelExperiencia = 0.0f;
    float _nivelExperienciaMax = 100.0f;
    std::int32_t _powerPlayer = 20;
    std::int32_t _powerPlayerMax = 100;
    // The one number that SaveFile::BringIntoRange passes over, so a loaded value may lie outside
    // the worlds that exist.
    std::int32_t _world = 0;
    std::int32_t _tiros = 2;
    std::int32_t _bolasCompradas = 1;
    bool _rateMostrado = false;
    bool _primerNivelCompletado = false;
    bool _tutorial1Mostrado = false;
    bool _tutorialSeleccionBolasMostrado = false;
    bool _tutorialDesafioDiarioMostrado = false;
    std::int32_t _monedas = 0;
    std::int32_t _rango = 0;
    std::int32_t _estrellasRango = 0;
    std::int32_t _estrellasTotales = 0;
    bool _desafioDiarioIniciado = false;
    bool _desafioDiarioJugado = false;
    std::string _tiempoDesafioDiario;

    // The values of a new career.
    GameData() = default;
    // The arguments follow the member order. Many neighbours share a type, so swapping two, such
    // as powerPlayer and powerPlayerMax, still compiles and puts the values in the wrong fields.
    GameData(std::int32_t nivelPlayer, float nivelExperiencia, float nivelExperienciaMax,
             std::int32_t powerPlayer, std::int32_t powerPlayerMax, std::int32_t world,
             std::int32_t tiros, std::int32_t bolasCompradas, bool rateMostrado,
             bool primerNivelCompletado, bool tutorial1Mostrado,
             bool tutorialSeleccionBolasMostrado, bool tutorialDesafioDiarioMostrado,
             std::int32_t monedas, std::int32_t rango, std::int32_t estrellasRango,
             std::int32_t estrellasTotales, bool desafioDiarioIniciado, bool desafioDiarioJugado,
             std::string tiempoDesafioDiario)
        : _nivelPlayer(nivelPlayer),
          _nivelExperiencia(nivelExperiencia),
          _nivelExperienciaMax(nivelExperienciaMax),
          _powerPlayer(powerPlayer),
          _powerPlayerMax(powerPlayerMax),
          _world(world),
          _tiros(tiros),
          _bolasCompradas(bolasCompradas),
          _rateMostrado(rateMostrado),
          _primerNivelCompletado(primerNivelCompletado),
          _tutorial1Mostrado(tutorial1Mostrado),
          _tutorialSeleccionBolasMostrado(tutorialSeleccionBolasMostrado),
          _tutorialDesafioDiarioMostrado(tutorialDesafioDiarioMostrado),
          _monedas(monedas),
          _rango(rango),
          _estrellasRango(estrellasRango),
          _estrellasTotales(estrellasTotales),
          _desafioDiarioIniciado(desafioDiarioIniciado),
          _desafioDiarioJugado(desafioDiarioJugado),
          _tiempoDesafioDiario(std::move(tiempoDesafioDiario)) {}

    // Compares member by member, so a new field joins in by itself. Floats compare by value: a
    // record whose experience is NaN is not equal even to itself.
    bool operator==(const GameData&) const = default;
};

}  // namespace game
