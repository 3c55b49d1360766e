// The preferences file on any bytes, read as the game reads it at start: it loads or is
// kept aside, and the game goes on with defaults either way.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        // In memory where there is such a folder: every set syncs the file and its folder.
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = base / "minigolf-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = Folder() / engine::Preferences::kFileName;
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
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec))
        std::filesystem::remove(entry.path(), ec);
    return 0;
}
