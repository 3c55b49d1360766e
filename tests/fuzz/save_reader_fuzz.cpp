// The save file's reader on any bytes: it must never read outside them, never crash, and a
// stream it accepts must come back the same through the writer once brought into range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "game/state/SaveFile.h"
#include "game/state/SaveFileFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    game::GameDataReadResult read = game::ReadGameDataStream(bytes);
    if (!read) return 0;
    if (read.streamBytes == 0 || read.streamBytes > size) std::abort();
    game::GameData career = *read.data;
    game::SaveFile::BringIntoRange(career);
    // What is in range stays so.
    game::GameData again = career;
    if (!game::SaveFile::BringIntoRange(again).empty()) std::abort();
    game::GameDataReadResult back = game::ReadGameDataStream(game::WriteGameDataStream(career));
    if (!back || !(*back.data == career)) std::abort();
    return 0;
}
