// The ad settings file on any bytes: refused with a reason, or read with every value in its
// range; either way the game goes on (with no ads when refused).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ScratchFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/AdSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = fuzz_support::ScratchFolder();
    const std::filesystem::path file = folder / "ads.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string error;
    const auto settings = engine::LoadAdSettings(file, &error);
    if (settings.has_value() == !error.empty()) std::abort();
    if (settings) {
        if (!(settings->fillRate >= 0.0 && settings->fillRate <= 1.0)) std::abort();
        if (!(settings->loadDelay >= 0.0 && settings->loadDelay <= 60.0)) std::abort();
        if (!(settings->videoSeconds >= 1.0 && settings->videoSeconds <= 120.0)) std::abort();
        if (settings->adUnitId.empty() || settings->adUnitId.size() > 200) std::abort();
    }
    engine::Log::Instance().Clear();
    return 0;
}
