// The preferences file on any bytes, read as the game reads it at start: it loads or is
// kept aside, and the game goes on with defaults either way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ScratchFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file =
        fuzz_support::ScratchFolder() / engine::Preferences::kFileName;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        engine::Preferences preferences(file);
        // A key read back is what the file held; the file is rewritten on a set.
        const int next = preferences.GetInt("primeraVez") == 1 ? 0 : 1;
        if (!preferences.SetInt("primeraVez", next)) std::abort();
        engine::Preferences reread(file);
        if (reread.GetInt("primeraVez") != next || !reread.KeptAsideAs().empty()) std::abort();
    }
    engine::Log::Instance().Clear();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(fuzz_support::ScratchFolder(), ec))
        std::filesystem::remove(entry.path(), ec);
    return 0;
}
