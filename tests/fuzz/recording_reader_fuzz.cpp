// A recording on any bytes, read from its file as --input reads one: refused with a
// ContentError, or played into an input that records. What that input kept, written as a
// recording, must read back and play into the very same recording.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "ScratchFolder.h"
#include "engine/content/ContentError.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace {

// Plays the script as a run does, ten seconds at most, into an input that records; the
// recording it makes.
std::string Rerecord(engine::InputScript script) {
    engine::Input input;
    input.StartRecording();
    // Targets whose name is short are there, the others not.
    auto resolve = [](const std::string& target) -> std::optional<engine::Vec2> {
        if (target.size() > 8) return std::nullopt;
        return engine::Vec2{100.0f, 200.0f};
    };
    const double last = script.events().empty() ? 0.0 : script.events().back().t;
    double t = 0.0;
    for (int frame = 0; frame < 600 && t <= last + 1.0; ++frame) {
        input.BeginFrame();
        input.SetEventTime(t + 1.0 / 60.0);
        script.Feed(input, t, t + 1.0 / 60.0, resolve);
        input.TakeFocusChanges();
        t += 1.0 / 60.0;
    }
    return engine::InputScript::FormatRecording(input.recorded());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz_support::ScratchFolder() / "recording.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::optional<engine::InputScript> script;
    try {
        script = engine::InputScript::Load(file);
    } catch (const engine::ContentError&) {
    }
    if (script) {
        const std::string first = Rerecord(std::move(*script));
        std::string second;
        try {
            second = Rerecord(engine::InputScript::Parse(first, "again.json"));
        } catch (const engine::ContentError&) {
            std::abort();  // the game wrote a recording it cannot read
        }
        if (second != first) std::abort();
    }
    engine::Log::Instance().Clear();
    return 0;
}
