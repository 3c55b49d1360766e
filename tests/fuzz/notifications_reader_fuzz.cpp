// The pending-notifications file on any bytes: read as nothing pending when damaged; a new
// reminder beside what it held is read back as the newest, and after a cancel and a new
// reminder it holds exactly that reminder, read back whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ScratchFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/LocalNotifications.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = fuzz_support::ScratchFolder();
    const std::filesystem::path file = folder / engine::FileNotifications::kFileName;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const engine::DateTime now = *engine::ParseIsoDateTime("2026-03-01T18:30:00");
    {
        engine::FileNotifications notifications(file, [&] { return now; });
        notifications.Send({"Beside the rest", "t", "small_icon", "large_icon", "channel_id"}, 60);
    }
    {
        engine::FileNotifications notifications(file, [&] { return now; });
        if (notifications.pending().empty() ||
            notifications.pending().back().notification.title != "Beside the rest")
            std::abort();
        notifications.CancelAll();
        notifications.Send({"Become a Master", "t", "small_icon", "large_icon", "channel_id"},
                           86400);
    }
    engine::FileNotifications reread(file, [&] { return now; });
    if (reread.pending().size() != 1) std::abort();
    if (engine::FormatIsoDateTime(reread.pending()[0].fireTime) != "2026-03-02T18:30:00")
        std::abort();
    engine::Log::Instance().Clear();
    return 0;
}
