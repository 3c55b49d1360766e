#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/GameData.h"

namespace game {

// The save file's stream: one GameData record in the remoting binary object-graph format
// (MS-NRBF) as the .NET binary formatter writes a class with these members: header,
// library, class with member names and types, the values, the text as a string record,
// message end.
inline constexpr std::string_view kGameDataClassName = "GameData";
// The library (code module) we name as the record's home.
inline constexpr std::string_view kGameDataLibraryName =
    "Minigolf, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

std::vector<std::uint8_t> WriteGameDataStream(const GameData& data);

struct GameDataReadResult {
    std::optional<GameData> data;  // set when the stream was read
    std::string error;             // why not, with the byte offset where reading stopped
    std::size_t streamBytes = 0;   // bytes up to and including the message end

    explicit operator bool() const { return data.has_value(); }
};

// Reads a stream of the record whatever library name it carries, checking every record
// type, id, count, name, type byte, length and UTF-8 text as it goes; bytes after the
// message end are ignored (older files were rewritten in place and may keep a tail).
// Never reads outside `bytes` and allocates nothing larger than it.
GameDataReadResult ReadGameDataStream(std::span<const std::uint8_t> bytes);

}  // namespace game
