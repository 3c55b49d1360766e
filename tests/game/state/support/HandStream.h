#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// A save-file stream put together field by field from the published layout, independent
// of the game's writer, with every field open to damage.
struct HandStream {
    using Bytes = std::vector<std::uint8_t>;

    std::uint8_t headerType = 0;
    std::int32_t rootId = 1;
    std::int32_t headerId = -1;
    std::int32_t majorVersion = 1;
    std::int32_t minorVersion = 0;

    std::uint8_t libraryType = 12;
    std::int32_t libraryId = 2;
    std::optional<Bytes> libraryNamePrefix;  // the length prefix as given, else the true one
    std::string libraryName = "Minigolf, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    std::uint8_t classType = 5;
    std::int32_t classId = 1;
    std::string className = "GameData";
    std::int32_t memberCount = 20;
    std::vector<std::string> memberNames = {
        "_nivelPlayer",
        "_nivelExperiencia",
        "_nivelExperienciaMax",
        "_powerPlayer",
        "_powerPlayerMax",
        "_world",
        "_tiros",
        "_bolasCompradas",
        "_rateMostrado",
        "_primerNivelCompletado",
        "_tutorial1Mostrado",
        "_tutorialSeleccionBolasMostrado",
        "_tutorialDesafioDiarioMostrado",
        "_monedas",
        "_rango",
        "_estrellasRango",
        "_estrellasTotales",
        "_desafioDiarioIniciado",
        "_desafioDiarioJugado",
        "_tiempoDesafioDiario",
    };
    // 0 primitive for the 19 numbers and booleans, 1 string for the text.
    Bytes binaryTypes = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    // 8 int32, 11 single, 1 boolean; none for the text.
    Bytes primitiveTypes = {8, 11, 11, 8, 8, 8, 8, 8, 1, 1, 1, 1, 1, 8, 8, 8, 8, 1, 1};
    std::int32_t classLibraryId = 2;

    // The 19 primitive values, little-endian, as a new career has them.
    Bytes values = {
        0x01, 0x00, 0x00, 0x00,  // _nivelPlayer 1
        0x00, 0x00, 0x00, 0x00,  // _nivelExperiencia 0.0f
        0x00, 0x00, 0xC8, 0x42,  // _nivelExperienciaMax 100.0f
        0x14, 0x00, 0x00, 0x00,  // _powerPlayer 20
        0x64, 0x00, 0x00, 0x00,  // _powerPlayerMax 100
        0x00, 0x00, 0x00, 0x00,  // _world 0
        0x02, 0x00, 0x00, 0x00,  // _tiros 2
        0x01, 0x00, 0x00, 0x00,  // _bolasCompradas 1
        0x00,                    // _rateMostrado
        0x00,                    // _primerNivelCompletado
        0x00,                    // _tutorial1Mostrado
        0x00,                    // _tutorialSeleccionBolasMostrado
        0x00,                    // _tutorialDesafioDiarioMostrado
        0x00, 0x00, 0x00, 0x00,  // _monedas 0
        0x00, 0x00, 0x00, 0x00,  // _rango 0
        0x00, 0x00, 0x00, 0x00,  // _estrellasRango 0
        0x00, 0x00, 0x00, 0x00,  // _estrellasTotales 0
        0x00,                    // _desafioDiarioIniciado
        0x00,                    // _desafioDiarioJugado
    };

    std::uint8_t textType = 6;  // 10 writes a null text record instead
    std::int32_t textId = 3;
    std::optional<Bytes> textPrefix;
    std::string text;

    std::uint8_t endType = 11;
    Bytes trailing;

    Bytes Build() const {
        Bytes out;
        Byte(out, headerType);
        Int(out, rootId);
        Int(out, headerId);
        Int(out, majorVersion);
        Int(out, minorVersion);

        Byte(out, libraryType);
        Int(out, libraryId);
        Text(out, libraryName, libraryNamePrefix);

        Byte(out, classType);
        Int(out, classId);
        Text(out, className, std::nullopt);
        Int(out, memberCount);
        for (const std::string& name : memberNames)
            Text(out, name, std::nullopt);
        out.insert(out.end(), binaryTypes.begin(), binaryTypes.end());
        out.insert(out.end(), primitiveTypes.begin(), primitiveTypes.end());
        Int(out, classLibraryId);

        out.insert(out.end(), values.begin(), values.end());
        Byte(out, textType);
        if (textType != 10) {
            Int(out, textId);
            Text(out, text, textPrefix);
        }
        Byte(out, endType);
        out.insert(out.end(), trailing.begin(), trailing.end());
        return out;
    }

    static void Byte(Bytes& out, std::uint8_t b) { out.push_back(b); }
    static void Int(Bytes& out, std::int32_t v) {
        auto u = static_cast<std::uint32_t>(v);
        out.push_back(static_cast<std::uint8_t>(u));
        out.push_back(static_cast<std::uint8_t>(u >> 8));
        out.push_back(static_cast<std::uint8_t>(u >> 16));
        out.push_back(static_cast<std::uint8_t>(u >> 24));
    }
    // Texts up to 127 bytes have a one-byte length; up to 16383 a two-byte one.
    static void Text(Bytes& out, const std::string& s, const std::optional<Bytes>& prefix) {
        if (prefix) {
            out.insert(out.end(), prefix->begin(), prefix->end());
        } else if (s.size() < 128) {
            out.push_back(static_cast<std::uint8_t>(s.size()));
        } else {
            out.push_back(static_cast<std::uint8_t>(0x80 | (s.size() & 0x7F)));
            out.push_back(static_cast<std::uint8_t>(s.size() >> 7));
        }
        out.insert(out.end(), s.begin(), s.end());
    }
};

}  // namespace testing_support
